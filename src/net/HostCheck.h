// Whether a request names this server: the Host header of every request, and the Origin of a
// page that opens a WebSocket. A page of another site that has rebound its name to one of this
// machine's addresses sends its own name in both, and is refused. No Qt: the fuzzer reads it
// without the windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmoc {

// The names by which a client may reach this server, each without the port: the loopback
// names and the address the connection came in on ("192.168.1.20", "[fe80::1]").
struct ServerNames {
    std::vector<std::string> Hosts;
    std::uint16_t Port = 0;
};

// The loopback names (127.0.0.1, localhost, [::1]) and `localAddress`, the address the
// connection came in on, as its socket gives it ("192.168.1.20", "::1"); an IPv6 address is put
// in brackets, as a Host header carries it.
ServerNames NamesFor(std::string_view localAddress, std::uint16_t port);

// "127.0.0.1:8642", "localhost:8642", "[::1]:8642": a name of `names` with this server's port
// (the port may be left out only when it is 80). Names compare without regard to case.
bool HostNamesThisServer(std::string_view host, const ServerNames& names);

// "http://127.0.0.1:8642": this server's own origin, as its pages send it.
bool OriginIsThisServer(std::string_view origin, const ServerNames& names);

}  // namespace velmoc
