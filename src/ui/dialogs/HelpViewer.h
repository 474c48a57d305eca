// The program's own help viewer: a window that shows the help document (HTML) with its links
// between sections. A help file that is missing or cannot be read is said so in the window.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace velmoc {

class HelpViewer : public QWidget {
    Q_OBJECT

  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows `path` from its beginning and brings the window to the front.
    void ShowFile(const QString& path);
    // True when the last file asked for was shown; false when the window says it is missing.
    bool FileShown() const { return shown_; }
    QTextBrowser* Browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
    bool shown_ = false;
};

}  // namespace velmoc
