// Helpers of the dialog tests: the scripted prompter of all window tests, finding controls by
// name, showing a window as the active one, and the design
// rectangles of controls in twips.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "support/ScriptedPrompter.h"

namespace velmoc::test {

template <class W = QWidget>
W* Child(const QWidget& parent, const char* name) {
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no control " << name;
    return child;
}

// The focus only moves, and keys only reach the focused control, in the active window.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

inline QRect Twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// One control of a design table: its name, caption and rectangle in twips.
struct DesignRow {
    const char* Name;
    const char* Caption;  // UTF-8; nullptr when the control shows no fixed text
    QRect Rect;
};

// Every control of `rows` exists with its caption and design rectangle.
inline void ExpectDesign(const QWidget& window, const std::vector<DesignRow>& rows) {
    for (const DesignRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QWidget* control = Child(window, row.Name);
        if (control == nullptr) continue;
        EXPECT_EQ(control->pos(), row.Rect.topLeft());
        EXPECT_EQ(control->height(), row.Rect.height());
        // Check boxes and option buttons may grow to the right to fit their caption.
        if (qobject_cast<QAbstractButton*>(control) != nullptr &&
            qobject_cast<QAbstractButton*>(control)->isCheckable()) {
            EXPECT_GE(control->width(), row.Rect.width());
            EXPECT_GE(control->width(), control->sizeHint().width());
        } else {
            EXPECT_EQ(control->width(), row.Rect.width());
        }
        if (row.Caption == nullptr) continue;
        const char* property = control->property("title").isValid() ? "title" : "text";
        EXPECT_EQ(control->property(property).toString().toStdString(), row.Caption);
    }
}

}  // namespace velmoc::test
