/*
 * Gives each dialog its window flags, default font and fixed size, and replaces QDialog's key
 * handling. keyPressEvent never calls the base class, so Enter and Esc act only through the
 * focused, default and cancel buttons recorded here.
 */
#include "ui/dialogs/FixedDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/common/DesignUnits.h"

namespace velmoc {

// CustomizeWindowHint with only the title, system menu and close hints leaves out the minimise and
// maximise buttons.
FixedDialog::FixedDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setFont(DesignFont(ProportionalGothic(), kDefaultFontPoints));
}

void FixedDialog::SetClientSizeTwips(int width, int height) {
    setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

QPushButton* FixedDialog::AddButton(const char* objectName, const QString& caption, int left,
                                    int top, int width, int height) {
    auto* button = new QPushButton(caption, this);
    // Qt would otherwise make the first button the default whenever no button has the focus.
    button->setAutoDefault(false);
    Place(button, objectName, left, top, width, height);
    return button;
}

void FixedDialog::SetDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    button->setDefault(true);
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries KeypadModifier, so it still counts as plain; any other modifier passes
    // the key on.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!plain) {
        event->ignore();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            QPushButton* target = focused != nullptr ? focused : defaultButton_;
            // The event is consumed even when no button is pressed, so Enter never falls through
            // to the parent.
            if (target != nullptr && target->isVisible() && target->isEnabled()) target->click();
            return;
        }
        case Qt::Key_Escape:
            if (cancelButton_ != nullptr && cancelButton_->isVisible() &&
                cancelButton_->isEnabled()) {
                cancelButton_->click();
            }
            return;
        default:
            event->ignore();
    }
}

}  // namespace velmoc
