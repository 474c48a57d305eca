#include "ui/net/NetworkDialog.h"

namespace velmoc {

// Windows Defender Firewall asks the user, the first time the program listens beyond this
// machine, whether it may take connections; without that answer no phone reaches the pages.
QString NetworkDialog::FirewallNote() {
    return tr(
        "「同じネットワーク」で公開すると、Windows のファイアウォールがこのプログラムの"
        "通信を許可するか尋ねてきます。「アクセスを許可する」を選んで下さい。");
}

}  // namespace velmoc
