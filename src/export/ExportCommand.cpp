/*
 * Runs the export command. RunExport declares its options with QCommandLineParser, refuses bad
 * combinations and sizes, and loads the replay into a Game with a NullView. It then builds every
 * requested output in memory (log, CSV, JSON and one PNG per chosen question) before touching the
 * disk. Writing creates the picture folder and writes each file with WriteFileAtomically,
 * recording the folders and files that did not exist before, so that undo can remove them in
 * reverse order at the first failure. IsCommandLine scans argv without a parser, so the caller can
 * choose this path early.
 */
#include "export/ExportCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "export/CsvExport.h"
#include "export/JsonExport.h"
#include "files/FileBytes.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "files/PathUtf8.h"
#include "render/BoardImage.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

// Inclusive bounds for each side given to --size.
constexpr int kMinImageSide = 16;
constexpr int kMaxImageSide = 8192;

struct Output {
    fs::path Path;
    std::string Bytes;
};

// QString::toStdString yields UTF-8.
std::string Std(const QString& text) {
    return text.toStdString();
}

// A file named on the command line, exact on every system: through UTF-16, never the ANSI code
// page of Windows (as ui/common/PathText.h does for the windows).
fs::path ArgumentPath(const QString& text) {
    return fs::path(text.toStdU16String());
}

std::optional<QSize> ParseSize(const QString& text) {
    // Compiled once; one to five digits, x or X, then one to five digits. Example: 1920x1080 gives
    // 1920 by 1080, while 99999x16 matches but fails the range check below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    const auto fits = [](int side) { return side >= kMinImageSide && side <= kMaxImageSide; };
    if (!fits(size.width()) || !fits(size.height())) return std::nullopt;
    return size;
}

// Zero-padded to three digits: 7 becomes q007.png, and 1234 gives q1234.png, which still fits the
// buffer.
std::string PngName(int question) {
    char name[16];
    std::snprintf(name, sizeof name, "q%03d.png", question);
    return name;
}

// The reason a replay file was refused, as the window's load command words it.
std::string ReadError(const FileResult& result, const std::string& path) {
    if (result.Error == FileError::CannotRead) return "cannot read " + path;
    const std::string_view message = result.Message();
    // When the result carries no message, a fixed message about the file's format is used.
    return path + ": " + std::string(message.empty() ? "ファイル形式が違います。" : message);
}

}  // namespace

bool IsCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Only exact flags or the --export= form count, anywhere after argv[0]; an option such as
        // --log alone leaves the window path.
        if (std::strcmp(a, "--export") == 0 || std::strncmp(a, "--export=", 9) == 0 ||
            std::strcmp(a, "--help") == 0 || std::strcmp(a, "--help-all") == 0 ||
            std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0 ||
            std::strcmp(a, "-v") == 0) {
            return true;
        }
    }
    return false;
}

int RunExport(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Velmo色: exports a replay file (.vrp) as the game log, a CSV table, a JSON record and "
        "pictures of the board."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption replay(QStringLiteral("export"),
                                    QStringLiteral("The replay file to export."),
                                    QStringLiteral("REPLAY"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Writes the game log (code page 932)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Writes one row per question (UTF-8 CSV)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Writes the whole game as JSON."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("Writes pictures of the board (qNNN.png) here."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("The pictures' size (default 1920x1080)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption question(
        QStringLiteral("question"),
        QStringLiteral("The picture after question N (default the last), or after every "
                       "question (all)."),
        QStringLiteral("N|all"));
    parser.addOptions({replay, log, csv, json, png, size, question});

    const auto fail = [&err](int status, const std::string& message) {
        err << "velmoc: " << message << '\n';
        return status;
    };
    // Parse errors such as an unknown option exit with 2 before help or version is looked at.
    if (!parser.parse(arguments)) return fail(kExportBadInput, Std(parser.errorText()));
    if (parser.isSet(help)) {
        out << Std(parser.helpText());
        return kExportDone;
    }
    if (parser.isSet(version)) {
        out << "velmoc " << VELMOC_VERSION << '\n';
        return kExportDone;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(kExportBadInput,
                    "unexpected argument " + Std(parser.positionalArguments().first()));
    }
    if (!parser.isSet(replay)) return fail(kExportBadInput, "--export REPLAY is missing");
    if (!parser.isSet(log) && !parser.isSet(csv) && !parser.isSet(json) && !parser.isSet(png)) {
        return fail(kExportBadInput, "nothing to export: give --log, --csv, --json or --png");
    }
    // --size or --question without --png is refused rather than silently ignored.
    if (!parser.isSet(png) && (parser.isSet(size) || parser.isSet(question))) {
        return fail(kExportBadInput, "--size and --question go with --png");
    }
    QSize imageSize = kDefaultImageSize;
    if (parser.isSet(size)) {
        const std::optional<QSize> parsed = ParseSize(parser.value(size));
        if (!parsed) {
            return fail(kExportBadInput, "--size " + Std(parser.value(size)) + ": give WxH, each " +
                                             std::to_string(kMinImageSide) + " to " +
                                             std::to_string(kMaxImageSide));
        }
        imageSize = *parsed;
    }

    // The replay, read and checked as the window's load command does.
    const std::string replayPath = Std(parser.value(replay));
    NullView view;
    // The replay is played into a game that has no display.
    Game game(view);
    const FileResult read = GameFiles::LoadReplay(game, ArgumentPath(parser.value(replay)));
    if (!read.Ok()) return fail(kExportBadInput, ReadError(read, replayPath));
    const GameState& s = game.State();
    // The last question number bounds --question and is the default picture.
    const int last = s.QuestionNo();

    std::vector<int> questions;
    if (parser.isSet(png)) {
        const QString wanted = parser.value(question);
        if (!parser.isSet(question)) {
            questions.push_back(last);
        } else if (wanted == QStringLiteral("all")) {
            for (int q = 1; q <= last; ++q) questions.push_back(q);
        } else {
            bool ok = false;
            const int q = wanted.toInt(&ok);
            // Accepts 0 through last, as the message states; any other number or text is bad
            // input.
            if (!ok || q < 0 || q > last) {
                return fail(kExportBadInput, "--question " + Std(wanted) +
                                                 ": the game has questions 0 to " +
                                                 std::to_string(last) + ", or all");
            }
            questions.push_back(q);
        }
    }

    // Everything in memory first.
    std::vector<Output> outputs;
    if (parser.isSet(log)) {
        const EncodedFile encoded = GameLogWriter::Write(s);
        // An encoding failure counts as bad input, because the names come from the replay.
        if (!encoded.Result.Ok()) {
            return fail(kExportBadInput,
                        replayPath + ": a player's name cannot be written in the log");
        }
        outputs.push_back({ArgumentPath(parser.value(log)), encoded.Bytes});
    }
    if (parser.isSet(csv)) outputs.push_back({ArgumentPath(parser.value(csv)), GameCsv(s)});
    if (parser.isSet(json)) outputs.push_back({ArgumentPath(parser.value(json)), GameJson(s)});
    // Empty unless --png is set, and questions is then empty as well.
    const fs::path pngFolder = ArgumentPath(parser.value(png));
    bool encodeFailed = false;
    BoardImagesAfter(game, questions, imageSize, [&](int q, const QImage& image) {
        const QByteArray bytes = PngBytes(image);
        // Recorded and checked after the call, so a failed picture stops the run before anything
        // is written.
        if (bytes.isEmpty()) encodeFailed = true;
        outputs.push_back({pngFolder / PngName(q), bytes.toStdString()});
    });
    if (encodeFailed) return fail(kExportWriteFailed, "cannot make the pictures");

    // Then the disk: each file replaced atomically; on a failure the files this run created
    // go again, so that a failed export leaves nothing new behind.
    std::vector<fs::path> created;
    const auto undo = [&created] {
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            std::error_code ignored;
            fs::remove(*it, ignored);
        }
    };
    if (parser.isSet(png)) {
        // The folders made here, the outermost first: undone after the files, innermost first.
        std::error_code ec;
        // Walks up from the folder, inserting each missing ancestor at the front. Example: out/a/b
        // with only out existing gives [out/a, out/a/b]; the p == parent test stops at a root.
        for (fs::path p = pngFolder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
            created.insert(created.begin(), p);
            if (p == p.parent_path()) break;
        }
        // create_directories returns false when the folder already exists, so is_directory is
        // checked too.
        if (!fs::create_directories(pngFolder, ec) && !fs::is_directory(pngFolder, ec)) {
            undo();
            return fail(kExportWriteFailed, "cannot write " + PathUtf8(pngFolder));
        }
    }
    for (const Output& o : outputs) {
        std::error_code ec;
        // symlink_status makes a dangling link count as existing, so undo never removes it.
        const bool existed = fs::exists(fs::symlink_status(o.Path, ec));
        if (!WriteFileAtomically(o.Path, o.Bytes)) {
            undo();
            return fail(kExportWriteFailed, "cannot write " + PathUtf8(o.Path));
        }
        // Only new files are recorded and pushed after the folders, so undo removes them first; an
        // overwritten file is not restored.
        if (!existed) created.push_back(o.Path);
    }
    return kExportDone;
}

}  // namespace velmoc
