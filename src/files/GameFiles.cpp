/*
 * Connects the replay reader, the replay writer and the log writer to files. Saving encodes
 * everything in memory first; WriteEncoded then writes the bytes atomically. Loading reads the
 * bytes and parses them into a SavedGame, and only then hands it to Game::Load.
 */
#include "files/GameFiles.h"

#include "files/FileBytes.h"
#include "files/GameLogWriter.h"
#include "files/ReplayReader.h"
#include "files/ReplayWriter.h"

namespace velmoc {

namespace {

FileResult WriteEncoded(const EncodedFile& file, const std::filesystem::path& path) {
    // An encoding failure, such as an unwritable name, is passed on before any file is touched.
    if (!file.Result.Ok()) return file.Result;
    if (!WriteFileAtomically(path, file.Bytes)) return {FileError::CannotWrite};
    return {};
}

}  // namespace

FileResult GameFiles::SaveReplay(const Game& game, const std::filesystem::path& path) {
    return WriteEncoded(SaveReplayData(game), path);
}

EncodedFile GameFiles::SaveReplayData(const Game& game) {
    return ReplayWriter::Write(ReplayWriter::FileGame(game));
}

FileResult GameFiles::LoadReplay(Game& game, const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxReplayFileBytes);
    if (!bytes) return {FileError::CannotRead};
    return LoadReplayData(game, *bytes);
}

FileResult GameFiles::LoadReplayData(Game& game, std::string_view bytes) {
    const ReplayRead read = ReplayReader::Read(bytes);
    if (!read.Result.Ok()) return read.Result;
    // Any refusal by the game itself is reported as a wrong format.
    if (game.Load(read.Game) != SavedGameError::Ok) return {FileError::WrongFormat};
    return {};
}

FileResult GameFiles::WriteLog(const Game& game, const std::filesystem::path& path) {
    return WriteEncoded(GameLogWriter::Write(game.State()), path);
}

}  // namespace velmoc
