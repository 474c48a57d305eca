#include "export/JsonExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <string_view>

#include "export/GameTable.h"
#include "game/ColorTable.h"

namespace velmoc {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QJsonValue OrNull(int value) {
    return value > 0 ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QString CodeOf(int value) {
    return value >= 0 && value < kColorCount ? Text(ColorTable()[value].ColorCode) : QString();
}

QJsonArray Board(const std::vector<int>& cells) {
    QJsonArray board;
    for (int v : cells) board.append(CodeOf(v));
    return board;
}

QString RgbOf(std::uint32_t bgr) {
    const unsigned rgb = ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

template <typename Get>
QJsonArray PerPlayer(int players, Get get) {
    QJsonArray values;
    for (int k = 1; k <= players; ++k) values.append(get(k));
    return values;
}

}  // namespace

std::string GameJson(const GameState& s) {
    const GameTable table = MakeGameTable(s);

    QJsonArray attacks;
    for (int j = 1; j <= s.AttackCount; ++j) attacks.append(s.AtQ[static_cast<std::size_t>(j)]);
    QJsonObject rules{{QStringLiteral("ruleString"), Text(s.RuleString)},
                      {QStringLiteral("panelCount"), s.PanelCount},
                      {QStringLiteral("boardColumns"), s.BoardCols},
                      {QStringLiteral("boardRows"), s.BoardRows},
                      {QStringLiteral("startPanel"), OrNull(s.StartPanel)},
                      {QStringLiteral("questionLimit"), s.LimQ},
                      {QStringLiteral("penalty"), s.Pty},
                      {QStringLiteral("attackChances"), attacks}};

    QJsonArray panels;
    for (int i = 1; i <= s.PanelCount; ++i) {
        panels.append(QJsonObject{{QStringLiteral("number"), i},
                                  {QStringLiteral("column"), s.PanelCol[i] - s.BoardLeftCol},
                                  {QStringLiteral("row"), s.PanelRow[i] - s.BoardTopRow}});
    }

    QJsonArray colours;
    for (int v = kFirstColor; v <= kLastColor; ++v) {
        QString name = Text(ColorTable()[v].ColorName);
        name.remove(QLatin1Char('\r'));
        colours.append(QJsonObject{{QStringLiteral("code"), CodeOf(v)},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("rgb"), RgbOf(ColorTable()[v].ColorRgb)}});
    }

    QJsonArray players;
    for (int k = 1; k <= s.PlayerCount; ++k) {
        players.append(QJsonObject{{QStringLiteral("number"), k},
                                   {QStringLiteral("colour"), Text(PlayerColorWord(k))},
                                   {QStringLiteral("colourName"), Text(PlayerColorName(k))},
                                   {QStringLiteral("name"), Text(s.PlayerName[k])}});
    }

    QJsonArray questions;
    for (const QuestionRow& q : table.Questions) {
        questions.append(
            QJsonObject{{QStringLiteral("number"), q.Number},
                        {QStringLiteral("player"), OrNull(q.Player)},
                        {QStringLiteral("result"), Text(ResultWord(q.Result))},
                        {QStringLiteral("panel"), OrNull(q.Panel)},
                        {QStringLiteral("changedPanels"), q.ChangedPanels},
                        {QStringLiteral("attackChance"), q.AttackChance},
                        {QStringLiteral("attackTarget"), OrNull(q.AttackTarget)},
                        {QStringLiteral("bell"), q.Bell},
                        {QStringLiteral("scores"),
                         PerPlayer(s.PlayerCount, [&q](int k) { return q.Players[k].Score; })},
                        {QStringLiteral("rests"),
                         PerPlayer(s.PlayerCount, [&q](int k) { return q.Players[k].Rest; })},
                        {QStringLiteral("board"), Board(q.Board)}});
    }

    std::vector<int> now(static_cast<std::size_t>(s.PanelCount));
    for (int i = 1; i <= s.PanelCount; ++i) now[static_cast<std::size_t>(i - 1)] = s.Cell(i);
    QJsonObject ending{
        {QStringLiteral("questionCount"), s.QuestionNo()},
        {QStringLiteral("gameOver"), s.GameOver()},
        {QStringLiteral("scores"), PerPlayer(s.PlayerCount, [&s](int k) { return s.Score[k]; })},
        {QStringLiteral("rests"), PerPlayer(s.PlayerCount, [&s](int k) { return s.RestCount[k]; })},
        {QStringLiteral("correct"),
         PerPlayer(s.PlayerCount, [&s](int k) { return s.CorrectCount[k]; })},
        {QStringLiteral("wrong"),
         PerPlayer(s.PlayerCount, [&s](int k) { return s.WrongCount[k]; })},
        {QStringLiteral("board"), Board(now)}};

    const QJsonObject game{{QStringLiteral("format"), QStringLiteral("velmoc-game")},
                           {QStringLiteral("formatVersion"), kJsonFormatVersion},
                           {QStringLiteral("rules"), rules},
                           {QStringLiteral("colours"), colours},
                           {QStringLiteral("panels"), panels},
                           {QStringLiteral("players"), players},
                           {QStringLiteral("startBoard"), Board(table.StartBoard)},
                           {QStringLiteral("questions"), questions},
                           {QStringLiteral("final"), ending}};
    return QJsonDocument(game).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace velmoc
