#pragma once
// A key-value save file: one JSON object held in memory, loaded when the writer is created and
// written back whole, atomically, when it is committed. Files live in
// "<persistent data folder>/SaveData/<root>.json", compact JSON in key order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Marrowby::Data {

// A failed save-file operation: what() is the short message callers match, cause() the detail.
class SaveFileError : public std::runtime_error {
  public:
    explicit SaveFileError(const std::string& message, std::string cause = "")
        : std::runtime_error(message), cause_(std::move(cause)) {}
    const std::string& cause() const { return cause_; }

  private:
    std::string cause_;
};

class SaveReadWriter {
  public:
    using Object = nlohmann::ordered_json;
    static constexpr const char* kSaveFolderName = "SaveData";
    // A file larger than this is unreadable (set aside), far beyond any real save.
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;

    // Sets the current world's persistent data folder (outside any world, the calling thread's),
    // under which the save folder lives. Set once at start-up (and by tests) before any writer is
    // created.
    static void SetPersistentDataPath(std::string path);
    static const std::string& PersistentDataPath();
    // "<persistent data folder>/SaveData".
    static std::string SaveFolder();
    // Whether `root` may name a save file: not empty, no '/', '\\', ".." or NUL.
    static bool IsValidRoot(const std::string& root);

    // Opens the save file of `root`. `fileExists` is true when a non-empty file was read. A
    // missing or empty file gives an empty object. A file that cannot be read or parsed as a JSON
    // object, or is over kMaxFileBytes, is renamed to "<file>.unreadable-<n>" (see movedAsidePath)
    // and the writer starts empty. Throws SaveFileError for a refused root name, an unset
    // persistent folder, or an unreadable file that could not be moved aside ("Deserialisation
    // failed").
    static SaveReadWriter Create(const std::string& root, bool& fileExists);
    // Deletes the file `fileName` (with its ".json" ending, "Stage1.json") in the save folder;
    // true when no such file is left. A refused name touches nothing and gives false.
    static bool DeleteSaveFile(const std::string& fileName);

    // Whether the object has the key (exact match; a null value counts).
    bool Exists(const std::string& key) const { return items_.contains(key); }

    // The key's value as T. Throws "Key does not exists key: <key>" or "Deserialisation failed".
    template <class T>
    T Read(const std::string& key) const {
        auto it = items_.find(key);
        if (it == items_.end()) throw SaveFileError("Key does not exists key: " + key);
        return Convert<T>(*it);
    }

    // Calls `callback` with the key's value as T. Throws "Key does not exists" or
    // "Deserialisation failed".
    template <class T, class F>
    SaveReadWriter& Read(const std::string& key, F&& callback) {
        auto it = items_.find(key);
        if (it == items_.end()) throw SaveFileError("Key does not exists");
        std::forward<F>(callback)(Convert<T>(*it));
        return *this;
    }

    // The key's value as T in `result` and true; T{} and false when absent or of another type.
    template <class T>
    bool TryRead(const std::string& key, T& result) const {
        result = T{};
        auto it = items_.find(key);
        return it != items_.end() && ConvertTo(*it, result);
    }

    // In memory: removes the key if present, then appends it with `value`.
    template <class T>
    SaveReadWriter& Write(const std::string& key, const T& value) {
        items_.erase(key);
        items_[key] = value;
        return *this;
    }

    // In memory: removes the key if present.
    void Delete(const std::string& key) { items_.erase(key); }
    // Loads the file again; a missing or empty file keeps the object in memory.
    void Reload();
    // Writes the whole object to the file. Throws "Serialisation failed" or "Failed to write to
    // file"; the object in memory is unchanged either way.
    void Commit();
    // Commit, giving false instead of throwing.
    bool TryCommit();
    // The save files of the current world whose latest write failed, in path order: progress in
    // them is not kept.
    static std::vector<std::string> UnwrittenFiles();

    const std::string& root() const { return root_; }
    const std::string& path() const { return path_; }
    // Where the latest load moved an unreadable file; "" when it moved none.
    const std::string& movedAsidePath() const { return movedAsidePath_; }
    // One line for the log about that move; "" when there was none.
    const std::string& loadWarning() const { return loadWarning_; }

  private:
    SaveReadWriter(std::string root, std::string folder, std::string path)
        : root_(std::move(root)), folder_(std::move(folder)), path_(std::move(path)) {}
    // Reads the file into the object; true when a non-empty file was read.
    bool Load(bool absenceAllowed);
    void SetAside(const std::string& cause);

    // Strict conversion: JSON booleans only for bool, in-range JSON integers only for integers.
    template <class T>
    static bool ConvertTo(const Object& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) return Narrow(j.get<std::uint64_t>(), out);
            if (j.is_number_integer()) return Narrow(j.get<std::int64_t>(), out);
            return false;
        } else {
            try {
                out = j.get<T>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        }
    }
    template <class V, class T>
    static bool Narrow(V v, T& out) {
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    template <class T>
    static T Convert(const Object& j) {
        T value{};
        if (!ConvertTo(j, value)) throw SaveFileError("Deserialisation failed");
        return value;
    }

    std::string root_;
    std::string folder_;
    std::string path_;
    Object items_ = Object::object();
    std::string movedAsidePath_;
    std::string loadWarning_;
};

}  // namespace Marrowby::Data
