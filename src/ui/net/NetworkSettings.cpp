/*
 * Loads and saves NetworkSettings as the [Network] group of the conf file, through one shared
 * ConfGroup table.
 */
#include "ui/net/NetworkSettings.h"

#include "ui/common/ConfGroup.h"

namespace velmoc {

namespace {

using Network = NetworkSettings;

const ConfGroup<Network>& Group() {
    // Built once on first use and shared by Load and Save, so the key names and the port range are
    // the same both ways.
    static const ConfGroup<Network> group{
        QStringLiteral("Network"),
        {
            ConfFlag("Enabled", &Network::Enabled),
            ConfNumber("Port", &Network::Port, kMinPort, kMaxPort),
            ConfFlag("AllAddresses", &Network::AllAddresses),
        }};
    return group;
}

}  // namespace

NetworkSettings LoadNetworkSettings(const QString& confPath) {
    return ReadConfGroup(confPath, Group());
}

bool SaveNetworkSettings(const QString& confPath, const NetworkSettings& s) {
    return WriteConfGroup(confPath, Group(), s);
}

}  // namespace velmoc
