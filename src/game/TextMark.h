// Marks a text that a person reads on the screen. The engine keeps the text as it stands (it is
// Japanese, and the files it writes keep it so); the window translates it when it shows it.
// Qt's lupdate collects every marked text into the translation file. The definition is Qt's
// own, word for word, so that a source may see both.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
