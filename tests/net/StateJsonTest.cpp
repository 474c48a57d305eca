// The live board's state as JSON: it follows its definition in docs/game.schema.json through
// random games on boards of every shape, names of any characters included, and it shares its
// vocabulary with the export: the same game written both ways names and spells its players,
// colours, panels, scores and board alike.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <random>
#include <string>

#include "export/JsonExport.h"
#include "net/StateJson.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"
#include "support/SchemaCheck.h"

namespace velmoc::test {
namespace {

QJsonObject Parsed(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

QJsonObject Parsed(const std::string& json) {
    return Parsed(QByteArray::fromStdString(json));
}

// Names a page must get back as they were typed: quotes, a backslash, a control character,
// Japanese, and none at all.
void GiveAwkwardNames(Game& game) {
    game.SetPlayerName(0, "\"Aoi\" \\ \t1");
    game.SetPlayerName(1, "山田　花子");
    game.SetPlayerName(2, "");
}

TEST(StateJsonTest, FollowsItsSchemaThroughRandomGames) {
    const SchemaCheck schema = SchemaCheck::FromFile(QStringLiteral(VELMOC_GAME_SCHEMA));
    std::mt19937 rng(20240611);
    for (const std::string& rules : SampleRuleStrings()) {
        PlayedGame played(rules);
        GiveAwkwardNames(played.game);
        for (int step = 0; step < 80; ++step) {
            const QJsonObject state =
                Parsed(StateJson(played.s(), QStringLiteral("第%1問").arg(step)));
            ASSERT_EQ(schema.Check(state, QStringLiteral("state")), "")
                << "after step " << step << " on " << rules;
            PlayRandomly(played.game, rng, 1);
        }
        const QJsonArray players =
            Parsed(StateJson(played.s(), QString())).value(QStringLiteral("players")).toArray();
        ASSERT_EQ(players.size(), played.s().PlayerCount);
        for (int k = 0; k < played.s().PlayerCount; ++k) {
            EXPECT_EQ(players.at(k)[QStringLiteral("name")].toString().toStdString(),
                      played.s().PlayerName[k]);
        }
    }
    // A state that no longer fits its definition fails the check.
    EXPECT_NE(schema.Check(QJsonObject{{QStringLiteral("question"), 1}}, QStringLiteral("state")),
              "");
}

TEST(StateJsonTest, SharesItsPiecesWithTheExport) {
    std::mt19937 rng(7);
    for (const std::string& rules : SampleRuleStrings()) {
        SCOPED_TRACE(rules);
        PlayedGame played(rules);
        GiveAwkwardNames(played.game);
        PlayRandomly(played.game, rng, 40);
        const GameState& s = played.s();
        const QJsonObject state = Parsed(StateJson(s, QString()));
        const QJsonObject game = Parsed(GameJson(s));
        const QJsonObject gameRules = game[QStringLiteral("rules")].toObject();
        const QJsonObject ending = game[QStringLiteral("final")].toObject();

        EXPECT_EQ(state[QStringLiteral("players")], game[QStringLiteral("players")]);
        for (const char* key : {"boardColumns", "boardRows", "questionLimit"}) {
            EXPECT_EQ(state[QLatin1String(key)], gameRules[QLatin1String(key)]) << key;
        }
        for (const char* key : {"questionCount", "scores", "rests"}) {
            EXPECT_EQ(state[QLatin1String(key)], ending[QLatin1String(key)]) << key;
        }

        // Each panel at the export's place, in the colour the export's table gives its code.
        std::map<QString, QJsonObject> colors;
        for (const QJsonValue& color : game[QStringLiteral("colors")].toArray()) {
            colors[color[QStringLiteral("code")].toString()] = color.toObject();
        }
        const QJsonArray statePanels = state[QStringLiteral("panels")].toArray();
        const QJsonArray gamePanels = game[QStringLiteral("panels")].toArray();
        const QJsonArray board = ending[QStringLiteral("board")].toArray();
        ASSERT_EQ(statePanels.size(), gamePanels.size());
        ASSERT_EQ(statePanels.size(), board.size());
        int coloured = 0;
        for (qsizetype i = 0; i < statePanels.size(); ++i) {
            const QJsonObject panel = statePanels.at(i).toObject();
            for (const char* key : {"number", "column", "row"}) {
                EXPECT_EQ(panel[QLatin1String(key)], gamePanels.at(i)[QLatin1String(key)])
                    << "panel " << i + 1 << " " << key;
            }
            const QString code = board.at(i).toString();
            if (code.isEmpty()) continue;
            ++coloured;
            ASSERT_EQ(colors.count(code), 1u) << code.toStdString();
            for (const char* key : {"color", "colorName"}) {
                EXPECT_EQ(panel[QLatin1String(key)], colors[code][QLatin1String(key)])
                    << "panel " << i + 1 << " " << key;
            }
        }
        EXPECT_GT(coloured, 0);
    }
}

}  // namespace
}  // namespace velmoc::test
