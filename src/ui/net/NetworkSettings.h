// The live board server's settings, kept in the group [Network] of "velmoc.conf": whether it
// runs, its port, and who may connect (this PC only, the default, or every local address).
#pragma once

#include <QString>

namespace velmoc {

struct NetworkSettings {
    bool Enabled = false;
    int Port = 8642;
    bool AllAddresses = false;  // false: 127.0.0.1 only
    bool operator==(const NetworkSettings&) const = default;
};

inline constexpr int kMinPort = 1024;
inline constexpr int kMaxPort = 65535;

// Defaults for a missing, damaged or foreign file or group, and for values out of range.
NetworkSettings LoadNetworkSettings(const QString& confPath);
bool SaveNetworkSettings(const QString& confPath, const NetworkSettings& settings);

}  // namespace velmoc
