#include <iconv.h>

#include <cerrno>

#include "files/Cp932.h"

// The conversion through glibc's iconv under the name "CP932".

namespace velmoc {

namespace {

constexpr const char* kCodePage = "CP932";
constexpr const char* kUtf8 = "UTF-8";

class IconvHandle {
  public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (Ok()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

  private:
    iconv_t cd_;
};

// One converter per direction and thread, opened at first use: opening one costs far more than
// converting a line, and reading a file converts each of its lines on its own.
IconvHandle& ToCodePage() {
    thread_local IconvHandle cd(kCodePage, kUtf8);
    return cd;
}

IconvHandle& FromCodePage() {
    thread_local IconvHandle cd(kUtf8, kCodePage);
    return cd;
}

std::optional<std::string> Convert(IconvHandle& cd, std::string_view in) {
    if (!cd.Ok()) return std::nullopt;
    // Back to the initial state, whatever an earlier conversion that failed left behind.
    iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    // Either direction at most triples the length (a one-byte kana becomes three UTF-8 bytes).
    std::string out(in.size() * 3 + 4, '\0');
    char* inPtr = const_cast<char*>(in.data());  // iconv's signature; the input is not written
    std::size_t inLeft = in.size();
    std::size_t done = 0;
    while (true) {
        char* outPtr = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t result = iconv(cd.Get(), &inPtr, &inLeft, &outPtr, &outLeft);
        done = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno != E2BIG) return std::nullopt;  // EILSEQ or a truncated sequence (EINVAL)
        out.resize(out.size() * 2);
    }
    out.resize(done);
    return out;
}

}  // namespace

std::optional<std::string> Cp932::Encode(std::string_view utf8) {
    return Convert(ToCodePage(), utf8);
}

std::optional<std::string> Cp932::Decode(std::string_view cp932) {
    return Convert(FromCodePage(), cp932);
}

}  // namespace velmoc
