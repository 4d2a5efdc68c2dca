#include "game/data/SaveReadWriter.h"

#include <set>

#include "engine/core/World.h"
#include "engine/json/JsonLimit.h"
#include "engine/storage/AtomicFile.h"

namespace Marrowby::Data {
namespace {

// Each world's own setting; outside any world, one of the calling thread.
struct PersistentPath {
    PersistentPath() = default;
    explicit PersistentPath(Engine::World&) {}
    std::string path;
    std::set<std::string> unwritten;  // files whose latest commit failed
};

PersistentPath& Persistent() {
    if (Engine::World* world = Engine::World::Current()) return world->service<PersistentPath>();
    thread_local PersistentPath outside;
    return outside;
}

std::string& PersistentPathSetting() { return Persistent().path; }

std::string FilePath(const std::string& root) {
    return SaveReadWriter::SaveFolder() + "/" + root + ".json";
}

}  // namespace

void SaveReadWriter::SetPersistentDataPath(std::string path) {
    PersistentPathSetting() = std::move(path);
}

const std::string& SaveReadWriter::PersistentDataPath() { return PersistentPathSetting(); }

std::string SaveReadWriter::SaveFolder() { return PersistentPathSetting() + "/" + kSaveFolderName; }

bool SaveReadWriter::IsValidRoot(const std::string& root) {
    // The length 3 is given because the set ends in a NUL, which a plain literal would cut off.
    // "Stage1" passes; "a/b" and "a..b" are refused.
    return !root.empty() && root.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           root.find("..") == std::string::npos;
}

SaveReadWriter SaveReadWriter::Create(const std::string& root, bool& fileExists) {
    // The root name becomes part of a path; it must not reach outside the save folder.
    if (!IsValidRoot(root)) throw SaveFileError("Refused save file root name: \"" + root + "\"");
    if (PersistentPathSetting().empty()) throw SaveFileError("Persistent data folder is not set");
    SaveReadWriter writer(root, SaveFolder(), FilePath(root));
    // Writes are whole and synchronous, so a temporary file seen now is left by a killed one.
    Engine::EnsureDirectory(SaveFolder());
    Engine::RemoveStaleTemps(SaveFolder());
    fileExists = writer.Load(true);
    return writer;
}

bool SaveReadWriter::DeleteSaveFile(const std::string& fileName) {
    if (!IsValidRoot(fileName) || PersistentPathSetting().empty()) return false;
    Engine::EnsureDirectory(SaveFolder());
    return Engine::RemoveFile(SaveFolder() + "/" + fileName);
}

bool SaveReadWriter::Load(bool absenceAllowed) {
    movedAsidePath_.clear();
    loadWarning_.clear();
    Engine::EnsureDirectory(folder_);
    // No real save file comes near the limit; a larger one would be read, held and rewritten whole
    // on every save.
    Engine::FileRead read = Engine::ReadRegularFile(path_, kMaxFileBytes);
    std::optional<std::string>& text = read.text;
    if (!text && !read.missing) {
        SetAside("it is " + read.problem);
    } else if (text && !text->empty()) {
        try {
            Object parsed = Engine::ParseJsonLimited<Object>(*text);
            if (parsed.is_object()) {
                items_ = std::move(parsed);
                return true;
            }
            SetAside(std::string("it holds JSON of another kind: ") + parsed.type_name());
        } catch (const nlohmann::json::exception& e) {
            SetAside(e.what());
        } catch (const Engine::JsonTooDeep& e) {
            SetAside(e.what());
        }
    }
    if (absenceAllowed) items_ = Object::object();
    return false;
}

// An unreadable file is kept for inspection rather than left for the next commit to overwrite.
void SaveReadWriter::SetAside(const std::string& cause) {
    std::string moved = Engine::MoveAside(path_);
    // Load's handlers do not take a SaveFileError, so this one passes through them to the caller
    // of Create or Reload.
    if (moved.empty())
        throw SaveFileError("Deserialisation failed", "save file " + path_ + " is unreadable (" +
                                                          cause + ") and could not be moved aside");
    movedAsidePath_ = moved;
    loadWarning_ = "Save file " + path_ + " was unreadable (" + cause + "); kept as " + moved;
}

void SaveReadWriter::Reload() { Load(false); }

void SaveReadWriter::Commit() {
    std::string text;
    try {
        text = items_.dump();
    } catch (const nlohmann::json::exception& e) {
        throw SaveFileError("Serialisation failed", e.what());
    }
    Engine::EnsureDirectory(folder_);
    std::string error;
    if (!Engine::WriteFileAtomic(path_, text, &error)) {
        Persistent().unwritten.insert(path_);
        throw SaveFileError("Failed to write to file", error);
    }
    Persistent().unwritten.erase(path_);
}

std::vector<std::string> SaveReadWriter::UnwrittenFiles() {
    const std::set<std::string>& files = Persistent().unwritten;
    return {files.begin(), files.end()};
}

bool SaveReadWriter::TryCommit() {
    try {
        Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Marrowby::Data
