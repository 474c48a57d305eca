#include "net/StateJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "game/Game.h"
#include "render/ColorTexts.h"

namespace velmoc {

namespace {

QString Hex(std::uint32_t bgr) {
    return ColorFromBgr(bgr).name(QColor::HexRgb);
}

}  // namespace

LiveState LiveStateOf(const GameState& state, const QString& status) {
    LiveState live;
    live.Question = state.QuestionNo();
    live.Limit = state.LimQ;
    live.Answering = state.AnswerPlayer == kNoPlayer ? 0 : PlayerNumber(state.AnswerPlayer);
    live.Cols = state.BoardCols;
    live.Rows = state.BoardRows;
    for (int p = 0; p < state.PlayerCount; ++p) {
        const std::string& name = state.PlayerName[p];
        live.Names.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        live.Scores.push_back(state.Score[p]);
        live.Rest.push_back(state.RestCount[p]);
    }
    live.Panels.reserve(static_cast<std::size_t>(state.PanelCount));
    for (int i = 0; i < state.PanelCount; ++i) {
        live.Panels.push_back({state.PanelCol[i] - state.BoardLeftCol,
                               state.PanelRow[i] - state.BoardTopRow, state.Cell(i)});
    }
    live.Status = status;
    return live;
}

QByteArray StateJson(const LiveState& state) {
    QJsonArray names;
    QJsonArray scores;
    QJsonArray rest;
    QJsonArray playerColors;
    for (std::size_t p = 0; p < state.Names.size(); ++p) {
        names.append(state.Names[p]);
        scores.append(state.Scores[p]);
        rest.append(state.Rest[p]);
        playerColors.append(Hex(ColorEntryOf(PlayerColor(static_cast<int>(p))).ColorRgb));
    }
    QJsonArray panels;
    int number = 0;
    for (const LiveState::Panel& panel : state.Panels) {
        const ColorEntry& entry = ColorEntryOf(panel.Value);
        panels.append(QJsonObject{
            {QStringLiteral("number"), ++number},
            {QStringLiteral("col"), panel.Col},
            {QStringLiteral("row"), panel.Row},
            {QStringLiteral("value"), panel.Value},
            {QStringLiteral("color"), Hex(entry.ColorRgb)},
            {QStringLiteral("text"), Hex(entry.TextRgb)},
            {QStringLiteral("name"), ColorNameText(entry)},
        });
    }
    const QJsonObject root{
        {QStringLiteral("question"), state.Question},
        {QStringLiteral("limit"), state.Limit},
        {QStringLiteral("names"), names},
        {QStringLiteral("scores"), scores},
        {QStringLiteral("rest"), rest},
        {QStringLiteral("playerColors"), playerColors},
        {QStringLiteral("answering"), state.Answering},
        {QStringLiteral("status"), state.Status},
        {QStringLiteral("board"),
         QJsonObject{{QStringLiteral("cols"), state.Cols}, {QStringLiteral("rows"), state.Rows}}},
        {QStringLiteral("panels"), panels},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray StateJson(const GameState& state, const QString& status) {
    return StateJson(LiveStateOf(state, status));
}

}  // namespace velmoc
