/*
 * Decides whether a Host or Origin value names this server. NamesFor lists the names a client may
 * use: the loopback names and the connection's local address. HostNamesThisServer splits a value
 * into a name and a port, and both must match. OriginIsThisServer takes off the http scheme and
 * passes the rest to HostNamesThisServer. Names compare without regard to ASCII case.
 */
#include "net/HostCheck.h"

#include <algorithm>
#include <cctype>

namespace velmoc {

namespace {

constexpr std::uint16_t kDefaultHttpPort = 80;
constexpr std::size_t kMaxPortDigits = 5;
constexpr std::string_view kScheme = "http://";

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "65535" → 65535; -1 for anything that is not a port in decimal digits as a browser writes it
// (no leading zero).
long ReadPort(std::string_view text) {
    if (text.empty() || text.size() > kMaxPortDigits) return -1;
    // "08642" gives -1, so a port written with a leading zero never matches.
    if (text.size() > 1 && text.front() == '0') return -1;
    long port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        port = port * 10 + (c - '0');
    }
    // Five digits can reach 99999: "70000" gives -1.
    return port <= 0xFFFF ? port : -1;
}

}  // namespace

ServerNames NamesFor(std::string_view localAddress, std::uint16_t port) {
    ServerNames names;
    names.Port = port;
    names.Hosts = {"127.0.0.1", "localhost", "[::1]"};
    if (!localAddress.empty()) {
        // A colon means IPv6: "fe80::1" becomes "[fe80::1]".
        std::string own = localAddress.find(':') != std::string_view::npos
                              ? "[" + std::string(localAddress) + "]"
                              : std::string(localAddress);
        // A local address that is already a loopback name, such as "::1" once it is "[::1]", is
        // not added twice.
        if (std::none_of(names.Hosts.begin(), names.Hosts.end(),
                         [&own](const std::string& known) { return SameName(known, own); })) {
            names.Hosts.push_back(std::move(own));
        }
    }
    return names;
}

bool HostNamesThisServer(std::string_view host, const ServerNames& names) {
    // The name ends at the last colon after any bracketed IPv6 address.
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    const bool hasPort =
        colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string_view name = hasPort ? host.substr(0, colon) : host;
    const long port = hasPort ? ReadPort(host.substr(colon + 1)) : kDefaultHttpPort;
    if (port != names.Port) return false;
    return std::any_of(names.Hosts.begin(), names.Hosts.end(),
                       [name](const std::string& known) { return SameName(known, name); });
}

bool OriginIsThisServer(std::string_view origin, const ServerNames& names) {
    // An origin is a scheme and an authority, nothing more: no path, not even "/".
    if (origin.size() <= kScheme.size() || !SameName(origin.substr(0, kScheme.size()), kScheme)) {
        return false;
    }
    const std::string_view authority = origin.substr(kScheme.size());
    // An "@" would put user info before the host.
    if (authority.find_first_of("/?#@") != std::string_view::npos) return false;
    return HostNamesThisServer(authority, names);
}

}  // namespace velmoc
