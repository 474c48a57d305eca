#include "ui/net/NetworkDialog.h"

namespace velmoc {

// A Linux desktop's firewall, when there is one, asks nothing: the server's port is opened by
// whoever set that firewall up.
QString NetworkDialog::FirewallNote() {
    return {};
}

}  // namespace velmoc
