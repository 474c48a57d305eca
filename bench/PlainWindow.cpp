// The yardstick for the program's start: a plain Qt window with the widgets of the main window
// (a menu bar of four Japanese menus, 25 grey panels with their numbers, three score boxes with
// names and scores, the status line and six buttons) at the same places, in the same fonts, and
// nothing else: no engine, no settings file, no sound, no autosave.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

QLabel* Label(QWidget* parent, const QString& text, QRect where, const char* background,
              const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid black;").arg(QLatin1String(background)));
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    const QFont panelFont(QStringLiteral(u"ＭＳ ゴシック"), 18);
    const QFont textFont(QStringLiteral(u"ＭＳ Ｐゴシック"), 9);

    QMainWindow window;
    for (const char16_t* menu :
         {u"ファイル(&F)", u"ゲーム(&G)", u"コンフィグ(&C)", u"ヘルプ(&H)"}) {
        window.menuBar()->addMenu(QString::fromUtf16(menu))->addAction(QStringLiteral(u"終了(&X)"));
    }
    auto* surface = new QWidget(&window);
    surface->setFixedSize(640, 460);
    window.setCentralWidget(surface);
    for (int i = 0; i < 25; ++i) {
        Label(surface, QString::number(i + 1), QRect(10 + (i % 5) * 80, 10 + (i / 5) * 64, 80, 64),
              "#808080", panelFont);
    }
    const char* colours[] = {"#00ffff", "#ff00ff", "#ffff00"};
    const char16_t* names[] = {u"シアン", u"マゼンタ", u"イエロー"};
    for (int k = 0; k < 3; ++k) {
        auto* box =
            Label(surface, QString(), QRect(416, 10 + k * 107, 212, 107), colours[k], textFont);
        Label(box, QString::fromUtf16(names[k]), QRect(4, 4, 196, 28), "black", textFont)
            ->setStyleSheet(QStringLiteral("color: white; background: black;"));
        Label(box, QStringLiteral("0"), QRect(98, 36, 106, 62), "black", panelFont)
            ->setStyleSheet(QStringLiteral("color: #ffff80; background: black;"));
    }
    Label(surface, QStringLiteral(u"色を指定して下さい。"), QRect(8, 336, 620, 18), "#f0f0f0",
          textFont);
    const char16_t* buttons[] = {u"スルー(&T)", u"ジングル(&J)", u"取消(&X)",
                                 u"誤答(&M)",   u"戻し(&U)",     u"送り(&F)"};
    for (int b = 0; b < 6; ++b) {
        auto* button = new QPushButton(QString::fromUtf16(buttons[b]), surface);
        button->setGeometry(440 - 160 + b * 58, 356, 54, 22);
        button->setFont(textFont);
    }
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
