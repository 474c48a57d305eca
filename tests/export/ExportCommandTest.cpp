// The command-line export: the log byte for byte as the window writes it, the CSV read back by a
// strict reader, the JSON against its schema, the pictures probed at panel centres, and every
// error with its status, its message and no file left behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <random>
#include <sstream>

#include "CsvReader.h"
#include "export/ExportCommand.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "game/ColorTable.h"
#include "render/BoardLook.h"
#include "render/BoardPainter.h"
#include "support/CaseNames.h"
#include "support/FileText.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"
#include "support/SchemaCheck.h"
#include "support/TempDir.h"

namespace velmoc::test {
namespace {

namespace fs = std::filesystem;

// The outcome of one in-process run: the status RunExport returns and all the text it wrote to its
// output and error streams.
struct ExportRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Puts "velmoc" in front as the program's name, the way a real command line would arrive. Both
// streams are collected in string streams, so a test can check their text without starting a
// process.
ExportRun Export(std::vector<std::string> args) {
    QStringList arguments{QStringLiteral("velmoc")};
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    std::ostringstream out;
    std::ostringstream err;
    ExportRun run;
    run.Status = RunExport(arguments, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// The raw bytes, so that line endings and a byte order mark count in every comparison.
std::string Slurp(const fs::path& path) {
    return ReadBytes(path);
}

// Every file these tests write goes into dir_. The error tests count what is in that folder, so
// any stray file shows up.
class ExportTest : public testing::Test {
  protected:
    // A game of each sample board played at random, undo and redo included, saved where it
    // stands; some keep rows an undo left ahead of their position.
    std::vector<fs::path> RandomReplays(int count) {
        // The fixed seed plays the same games on every run. n % count cycles through the sample
        // boards, and game n plays 20 + 15n random moves; for n = 3 that is 65.
        std::vector<fs::path> paths;
        std::mt19937 rng(20261213);
        for (int n = 0; n < count; ++n) {
            PlayedGame g;
            g.game.AcceptRuleString(
                SampleRuleStrings()[static_cast<std::size_t>(n) % SampleRuleStrings().size()]);
            // The two names alternate: one with a comma and non-ASCII text, one with double
            // quotes. Both make the CSV writer quote the field.
            g.game.SetPlayerName(1, n % 2 == 0 ? "赤,組" : "A \"quoted\" name");
            PlayRandomly(g.game, rng, 20 + 15 * n);
            while (g.s().AttackAnimating) g.game.AttackTimerTick();
            if (g.s().AnswerPlayer != kNoPlayer) g.game.CancelAnswer();
            paths.push_back(dir_ / ("game" + std::to_string(n) + ".vrp"));
            // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
            // function that returns void.
            EXPECT_TRUE(GameFiles::SaveReplay(g.game, paths.back().string()).Ok());
        }
        return paths;
    }
    fs::path ExampleReplay() {
        PlayedGame g;
        g.PlayExample();
        const fs::path path = dir_ / "example.vrp";
        EXPECT_TRUE(GameFiles::SaveReplay(g.game, path.string()).Ok());
        return path;
    }
    // The game as the window holds it after loading the file.
    static void Load(Game& game, const fs::path& path) {
        // Because Load returns void, ASSERT_TRUE may be used here. A failure returns only from
        // Load, so the caller still goes on with an unloaded game.
        ASSERT_TRUE(GameFiles::LoadReplay(game, path.string()).Ok());
    }

    TempDir dir_{"velmoc-export"};
};

// Each exported log is compared with one written through GameFiles::WriteLog after the replay is
// loaded into a game. That is the window's path.
TEST_F(ExportTest, TheLogIsTheWindowsLogByteForByte) {
    std::vector<fs::path> replays = RandomReplays(6);
    replays.push_back(ExampleReplay());
    for (const fs::path& replay : replays) {
        SCOPED_TRACE(replay.filename().string());
        // The same two file names are overwritten on each pass of the loop.
        const fs::path exported = dir_ / "exported.log";
        const ExportRun run = Export({"--export", replay.string(), "--log", exported.string()});
        ASSERT_EQ(run.Status, kExportDone) << run.Err;
        EXPECT_EQ(run.Err, "");
        NullView view;
        Game game(view);
        Load(game, replay);
        const fs::path windows = dir_ / "window.log";
        ASSERT_TRUE(GameFiles::WriteLog(game, windows.string()).Ok());
        EXPECT_EQ(Slurp(exported), Slurp(windows));
    }
}

TEST_F(ExportTest, TheCsvReadsBackAsTheHistory) {
    for (const fs::path& replay : RandomReplays(4)) {
        SCOPED_TRACE(replay.filename().string());
        const fs::path csv = dir_ / "game.csv";
        ASSERT_EQ(Export({"--export", replay.string(), "--csv", csv.string()}).Status, kExportDone);
        const std::string text = Slurp(csv);
        // The UTF-8 byte order mark comes first. The strict reader gets only the bytes after it.
        ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << "a byte order mark";
        const auto records = ReadCsv(std::string_view(text).substr(3));
        ASSERT_TRUE(records.has_value()) << "RFC 4180 with CR LF";

        NullView view;
        Game game(view);
        Load(game, replay);
        const GameState& s = game.State();
        // One header row, then one row for each question, so row q belongs to question q.
        ASSERT_EQ(records->size(), static_cast<std::size_t>(s.QuestionNo()) + 1);
        const CsvRecord& header = records->front();
        // Fifteen columns. Columns 2 and 13 are not compared here.
        ASSERT_EQ(header.size(), 15u);
        EXPECT_EQ(header[0], "question");
        for (int q = 1; q <= s.QuestionNo(); ++q) {
            SCOPED_TRACE("question " + std::to_string(q));
            const CsvRecord& row = (*records)[static_cast<std::size_t>(q)];
            ASSERT_EQ(row.size(), header.size());
            const RecordRow& rec = s.QuestionRecord[static_cast<std::size_t>(q)];
            // SnapshotTable row q + 1 is the board after question q, and row q is the board before
            // it.
            const SnapshotRow& after = s.SnapshotTable[static_cast<std::size_t>(q + 1)];
            const SnapshotRow& before = s.SnapshotTable[static_cast<std::size_t>(q)];
            EXPECT_EQ(row[0], std::to_string(q));
            const int player = rec[kRecPlayer];
            // A through has no player and no panel. A wrong answer names the player but leaves the
            // panel column empty.
            if (player == kThroughPlayer) {
                EXPECT_EQ(row[1], "");
                EXPECT_EQ(row[3], "through");
                EXPECT_EQ(row[4], "");
            } else {
                EXPECT_EQ(row[1], s.PlayerName[PlayerIndex(player)]);
                EXPECT_EQ(row[3], rec[kRecPanel] == kWrongPanel ? "wrong" : "correct");
                EXPECT_EQ(row[4],
                          rec[kRecPanel] == kWrongPanel ? "" : std::to_string(rec[kRecPanel]));
            }
            // Column 5 counts the panels whose value differs between the board before and after
            // the question. The bool from != adds 0 or 1.
            int changed = 0;
            for (int i = 0; i < s.PanelCount; ++i) {
                changed += before[GameState::PanelSlot(i)] != after[GameState::PanelSlot(i)];
            }
            EXPECT_EQ(row[5], std::to_string(changed));
            // Two columns per player, starting at 6: the values in PlayerSlot(k) and the slot
            // after it. Player k = 2 fills columns 10 and 11.
            for (int k = 0; k < s.PlayerCount; ++k) {
                EXPECT_EQ(row[6 + 2 * k], std::to_string(after[s.PlayerSlot(k)]));
                EXPECT_EQ(row[7 + 2 * k], std::to_string(after[s.PlayerSlot(k) + 1]));
            }
            EXPECT_EQ(row[12], rec[kRecAttackFlag] == 1 ? "1" : "0");
            // Column 14 is 1 on exactly one row: question LimQ, or question 1 when LimQ is below
            // 1. With LimQ = 0, row 1 carries the mark.
            EXPECT_EQ(row[14], q == std::max(s.LimQ, 1) ? "1" : "0");
        }
    }
}

TEST_F(ExportTest, TheJsonFollowsItsSchema) {
    // VELMOC_GAME_SCHEMA is a macro naming the schema file. The schema is read once and used for
    // every replay.
    QFile schemaFile(QStringLiteral(VELMOC_GAME_SCHEMA));
    ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly));
    const SchemaCheck schema(QJsonDocument::fromJson(schemaFile.readAll()).object());
    for (const fs::path& replay : RandomReplays(4)) {
        SCOPED_TRACE(replay.filename().string());
        const fs::path json = dir_ / "game.json";
        ASSERT_EQ(Export({"--export", replay.string(), "--json", json.string()}).Status,
                  kExportDone);
        // fromJson reports a parse failure through error, so the parse result is asserted before
        // any content is checked.
        QJsonParseError error{};
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(Slurp(json)), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        // Check gives an empty string when the object fits the schema, and a description of the
        // mismatch otherwise.
        EXPECT_EQ(schema.Check(doc.object()), "");

        NullView view;
        Game game(view);
        Load(game, replay);
        const GameState& s = game.State();
        const QJsonObject o = doc.object();
        EXPECT_EQ(o.value(QStringLiteral("questions")).toArray().size(), s.QuestionNo());
        const QJsonObject ending = o.value(QStringLiteral("final")).toObject();
        for (int k = 0; k < s.PlayerCount; ++k) {
            // final.scores holds one entry per player, in player order, equal to Score[k].
            EXPECT_EQ(ending.value(QStringLiteral("scores")).toArray().at(k).toInt(), s.Score[k]);
        }
        const QJsonArray board = ending.value(QStringLiteral("board")).toArray();
        ASSERT_EQ(board.size(), s.PanelCount);
        for (int i = 0; i < s.PanelCount; ++i) {
            // Each board entry is the ColorCode string that ColorTable gives for the panel's cell
            // value.
            const std::string_view code = ColorTable()[s.Cell(i)].ColorCode;
            EXPECT_EQ(board.at(i).toString().toStdString(), code) << "panel " << PanelNumber(i);
        }
    }
    // A schema that no longer fits the output fails the check.
    EXPECT_NE(schema.Check(QJsonObject{{QStringLiteral("format"), QStringLiteral("x")}}), "");
}

// Left of the labels, at the panel's height centre: the panel's own colour.
QColor PanelProbe(const QImage& image, const GameState& s, int panel) {
    // The look is rebuilt from the loaded state, and the layout is computed for this image's size,
    // so each panel rectangle matches what the export drew.
    BoardLook look(s);
    look.Rebuild();
    const PictureLayout layout = BoardPainter::Layout(image.size(), true);
    const QRectF r = BoardPainter::PanelRect(layout, look.Picture(), panel);
    // Sampled a tenth of the way across from the left edge, at the vertical centre. For a
    // rectangle with left 100 and width 80, that is x = 108.
    return image.pixelColor(static_cast<int>(r.left() + r.width() * 0.1),
                            static_cast<int>(r.center().y()));
}

QColor TableColor(int value) {
    // ColorRgb keeps red in the low byte and blue in bits 16 to 23. For example, 0x0000FF becomes
    // QColor(255, 0, 0).
    const std::uint32_t bgr = ColorTable()[static_cast<std::size_t>(value)].ColorRgb;
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TEST_F(ExportTest, PicturesShowTheBoardAfterEachQuestion) {
    // The second random game plays 35 moves. The assert below makes sure it reached more than
    // three questions, so several pictures are compared.
    const fs::path replay = RandomReplays(2).back();
    NullView view;
    Game game(view);
    Load(game, replay);
    const GameState& s = game.State();
    ASSERT_GT(s.QuestionNo(), 3);

    const fs::path all = dir_ / "all";
    // --question all writes one picture per question into the folder, each at the size given by
    // --size.
    ASSERT_EQ(Export({"--export", replay.string(), "--png", all.string(), "--question", "all",
                      "--size", "640x360"})
                  .Status,
              kExportDone);
    for (int q = 1; q <= s.QuestionNo(); ++q) {
        char name[16];
        // Names carry three digits, so question 7 becomes q007.png. Sixteen bytes is enough for
        // this pattern.
        std::snprintf(name, sizeof name, "q%03d.png", q);
        const QImage image(QString::fromStdString((all / name).string()));
        ASSERT_EQ(image.size(), QSize(640, 360)) << name;
        const SnapshotRow& after = s.SnapshotTable[static_cast<std::size_t>(q + 1)];
        for (int i = 0; i < s.PanelCount; ++i) {
            // Each picture must show the board as it stood after its own question, not the final
            // board.
            EXPECT_EQ(PanelProbe(image, s, i), TableColor(after[GameState::PanelSlot(i)]))
                << name << " panel " << PanelNumber(i);
        }
    }

    // By default: the board as it stands, at 1920 x 1080, in one file.
    const fs::path last = dir_ / "last";
    // With only --png, the export writes one picture, at 1920 x 1080, named after the last
    // question.
    ASSERT_EQ(Export({"--export", replay.string(), "--png", last.string()}).Status, kExportDone);
    char name[16];
    std::snprintf(name, sizeof name, "q%03d.png", s.QuestionNo());
    const QImage image(QString::fromStdString((last / name).string()));
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    for (int i = 0; i < s.PanelCount; ++i) {
        EXPECT_EQ(PanelProbe(image, s, i), TableColor(s.Cell(i))) << "panel " << PanelNumber(i);
    }
    // Exactly one file in the folder means nothing else was written beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(last), fs::directory_iterator()), 1);
}

// One bad invocation, with the status, message and optional replay contents it expects.
struct ErrorCase {
    const char* name;
    // The arguments after the program's name; {replay} and {dir} stand for a good replay file
    // and the test's folder.
    std::vector<std::string> args;
    // In the cases below, 2 goes with a bad replay or bad arguments, and 1 with an output that
    // cannot be written.
    int status;
    const char* message;               // a part of the one line on the error stream
    const char* replayText = nullptr;  // replaces the good replay's contents
};
// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportErrors : public ExportTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ExportErrors, StatusMessageAndNoFileLeft) {
    const ErrorCase& c = GetParam();
    // A good replay is written first, then overwritten when the case supplies other contents.
    const fs::path replay = ExampleReplay();
    if (c.replayText != nullptr) WriteBytes(replay, c.replayText);
    // Counted after the replay exists, so the count covers only files the export itself might add.
    const auto before =
        std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator());
    // Only the first occurrence of each placeholder is replaced; 8 and 5 are the lengths of
    // "{replay}" and "{dir}". The message is filled too, because some messages contain paths.
    const auto fill = [&](std::string a) {
        if (const auto at = a.find("{replay}"); at != std::string::npos) {
            a.replace(at, 8, replay.string());
        }
        if (const auto at = a.find("{dir}"); at != std::string::npos) {
            a.replace(at, 5, dir_.path().string());
        }
        return a;
    };
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(fill(a));
    const ExportRun run = Export(args);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_NE(run.Err.find(fill(c.message)), std::string::npos) << run.Err;
    // The error must fit on a single line, so exactly one newline is allowed.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << "one line: " << run.Err;
    // An unchanged count also means earlier outputs of the same run, such as out.log or out.csv,
    // did not survive a later failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), before)
        << "no file left behind";
}

// In PictureFolderCannotBeMade, the picture folder would sit under the replay, which is a regular
// file, so the folder cannot be created. In OutputCannotBeWritten, the folder for the JSON does
// not exist.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportErrors,
    testing::Values(
        ErrorCase{"MissingReplay",
                  {"--export", "{dir}/none.vrp", "--csv", "{dir}/out.csv"},
                  2,
                  "cannot read {dir}/none.vrp"},
        ErrorCase{"MalformedReplay",
                  {"--export", "{replay}", "--csv", "{dir}/out.csv"},
                  2,
                  "ファイル形式が違います。",
                  "not a replay file\r\n"},
        ErrorCase{"NewerVersion",
                  {"--export", "{replay}", "--json", "{dir}/out.json"},
                  2,
                  "このバージョンのvrpファイルは読み込めません",
                  "velmoc reappearance file ver10.00\r\n"},
        ErrorCase{
            "OutputCannotBeWritten",
            {"--export", "{replay}", "--log", "{dir}/out.log", "--json", "{dir}/missing/out.json"},
            1,
            "cannot write {dir}/missing/out.json"},
        ErrorCase{"PictureFolderCannotBeMade",
                  {"--export", "{replay}", "--csv", "{dir}/out.csv", "--png", "{replay}/pics"},
                  1,
                  "cannot write {replay}/pics"},
        ErrorCase{"QuestionOutOfRange",
                  {"--export", "{replay}", "--png", "{dir}/png", "--question", "6"},
                  2,
                  "--question 6"},
        ErrorCase{"QuestionNotANumber",
                  {"--export", "{replay}", "--png", "{dir}/png", "--question", "last"},
                  2,
                  "--question last"},
        ErrorCase{"SizeTooSmall",
                  {"--export", "{replay}", "--png", "{dir}/png", "--size", "8x8"},
                  2,
                  "--size 8x8"},
        ErrorCase{"SizeWithoutPictures",
                  {"--export", "{replay}", "--csv", "{dir}/out.csv", "--size", "640x360"},
                  2,
                  "--size and --question go with --png"},
        ErrorCase{"NothingAsked", {"--export", "{replay}"}, 2, "nothing to export"},
        ErrorCase{"NoReplay", {"--csv", "{dir}/out.csv"}, 2, "--export REPLAY is missing"},
        ErrorCase{"UnknownOption", {"--export", "{replay}", "--pdf", "x"}, 2, "pdf"}),
    CaseName());

TEST_F(ExportTest, HelpAndVersion) {
    const ExportRun help = Export({"--help"});
    EXPECT_EQ(help.Status, kExportDone);
    // --help must mention each option on standard output.
    for (const char* option :
         {"--export", "--log", "--csv", "--json", "--png", "--size", "--question"}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
    const ExportRun version = Export({"--version"});
    EXPECT_EQ(version.Status, kExportDone);
    // rfind with position 0 returns 0 only when the text starts with "velmoc ".
    EXPECT_EQ(version.Out.rfind("velmoc ", 0), 0u);
}

}  // namespace
}  // namespace velmoc::test
