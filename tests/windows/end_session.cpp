// The end of a Windows session as the system announces it to a program, for the test of
// velmoc.exe under Wine: finds the top-level window titled "Velmo色" and sends it
// WM_QUERYENDSESSION (may the session end?), then WM_ENDSESSION with the answer, as a logoff
// does. Qt's windows plugin turns the query into QGuiApplication::commitDataRequest.
//
//   end_session.exe      exit status 0: the program agreed to the end; 1: it refused;
//                        2: no such window; 3: the program did not answer
#include <windows.h>

#include <cstdio>

namespace {

constexpr const wchar_t* kTitle = L"Velmo\u8272";
constexpr int kSearches = 100;
constexpr DWORD kSearchPauseMs = 100;
// A bound for a program that hangs instead of answering.
constexpr UINT kAnswerLimitMs = 20000;

HWND FindProgramWindow() {
    for (int i = 0; i < kSearches; ++i) {
        if (HWND window = FindWindowW(nullptr, kTitle)) return window;
        Sleep(kSearchPauseMs);
    }
    return nullptr;
}

}  // namespace

int main() {
    const HWND window = FindProgramWindow();
    if (window == nullptr) {
        std::fputs("end_session: no window titled Velmo\xE8\x89\xB2\n", stderr);
        return 2;
    }
    DWORD_PTR agreed = FALSE;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                             kAnswerLimitMs, &agreed)) {
        std::fputs("end_session: no answer to WM_QUERYENDSESSION\n", stderr);
        return 3;
    }
    // The program may already be gone once it agreed; a failure here means nothing more.
    SendMessageTimeoutW(window, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_LOGOFF,
                        SMTO_ABORTIFHUNG, kAnswerLimitMs, nullptr);
    std::printf("end_session: the program %s\n", agreed ? "agreed" : "refused");
    return agreed ? 0 : 1;
}
