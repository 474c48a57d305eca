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

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QByteArray StateJson(const GameState& state, const QString& status) {
    QJsonArray names;
    QJsonArray scores;
    QJsonArray rest;
    QJsonArray playerColors;
    for (int p = 1; p <= state.PlayerCount; ++p) {
        names.append(Utf8(state.PlayerName[p]));
        scores.append(state.Score[p]);
        rest.append(state.RestCount[p]);
        playerColors.append(Hex(ColorEntryOf(p).ColorRgb));
    }
    QJsonArray panels;
    for (int i = 1; i <= state.PanelCount; ++i) {
        const int value = state.Cell(i);
        const ColorEntry& entry = ColorEntryOf(value);
        panels.append(QJsonObject{
            {QStringLiteral("number"), i},
            {QStringLiteral("col"), state.PanelCol[i] - state.BoardLeftCol},
            {QStringLiteral("row"), state.PanelRow[i] - state.BoardTopRow},
            {QStringLiteral("value"), value},
            {QStringLiteral("color"), Hex(entry.ColorRgb)},
            {QStringLiteral("text"), Hex(entry.TextRgb)},
            {QStringLiteral("name"), ColorNameText(entry)},
        });
    }
    const QJsonObject root{
        {QStringLiteral("question"), state.QuestionNo()},
        {QStringLiteral("limit"), state.LimQ},
        {QStringLiteral("names"), names},
        {QStringLiteral("scores"), scores},
        {QStringLiteral("rest"), rest},
        {QStringLiteral("playerColors"), playerColors},
        {QStringLiteral("answering"), state.AnswerPlayer},
        {QStringLiteral("status"), status},
        {QStringLiteral("board"), QJsonObject{{QStringLiteral("cols"), state.BoardCols},
                                              {QStringLiteral("rows"), state.BoardRows}}},
        {QStringLiteral("panels"), panels},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

}  // namespace velmoc
