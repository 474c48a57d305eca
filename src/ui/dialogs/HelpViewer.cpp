/*
 * A top-level window wrapping one text browser. ShowFile loads a readable local file into it as
 * HTML, or else puts a plain-text note with the path in its place. Either way it then shows,
 * raises and activates the window, which also brings back one already open.
 */
#include "ui/dialogs/HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/common/DesignUnits.h"

namespace velmoc {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 560;
constexpr double kTextPoints = 10.5;

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Velmo色 ヘルプ"));
    resize(kWidth, kHeight);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setFont(DesignFont(ProportionalGothic(), kTextPoints));
    // Links lead between the document's own sections only.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

void HelpViewer::ShowFile(const QString& path) {
    const QFileInfo file(path);
    shown_ = file.isFile() && file.isReadable();
    if (shown_) {
        // The type is given: the file's extension says nothing about its format.
        browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()),
                            QTextDocument::HtmlResource);
    } else {
        // exists() separates a file that is there but is a directory or unreadable from one that
        // is missing.
        const QString reason = file.exists() ? tr("ヘルプファイルを読み込めません。")
                                             : tr("ヘルプファイルが見つかりません。");
        // Clearing the source first keeps the earlier document from standing as the current one
        // under the note.
        browser_->setSource(QUrl());
        browser_->setPlainText(reason + QStringLiteral("\n\n") + QDir::toNativeSeparators(path));
    }
    show();
    raise();
    activateWindow();
}

}  // namespace velmoc
