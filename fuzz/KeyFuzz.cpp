// The pad's key body and the token comparison: any bytes are read without harm; a body taken
// for a key names that key in the one form the reader accepts, and the comparison agrees with
// plain equality.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "net/PadKey.h"

using namespace velmoc;

namespace {

// The name a key is sent by, found back through the reader's own table.
std::string NameOf(PadKey key) {
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "*", "-",
                             "/", "PageUp", "PageDown"}) {
        if (PadKeyFromName(name) == key) return name;
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (const std::optional<PadKey> key = ReadKeyBody(bytes)) {
        const std::string name = NameOf(*key);
        VELMOC_FUZZ_CHECK(!name.empty());
        VELMOC_FUZZ_CHECK(ReadKeyBody("{\"key\":\"" + name + "\"}") == key);
        VELMOC_FUZZ_CHECK(bytes.find("key") != std::string_view::npos);
    }
    const std::string_view a = bytes.substr(0, size / 2);
    const std::string_view b = bytes.substr(size / 2);
    VELMOC_FUZZ_CHECK(SecretsEqual(a, b) == (a == b));
    VELMOC_FUZZ_CHECK(SecretsEqual(bytes, bytes));
    return 0;
}
