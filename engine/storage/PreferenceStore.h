#pragma once
// The key-value preference store: string keys with int, float and string values.
// A value of one type does not read as another; a read of a missing or mistyped key gives the
// default.
#include <memory>
#include <string>

namespace Engine {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    // The value stored under `key`, or `def` when the key is missing or holds another type.
    virtual int GetInt(const std::string& key, int def = 0) = 0;
    // Stores `value` under `key`, replacing what it held (of any type); how durably is the store's.
    virtual void SetInt(const std::string& key, int value) = 0;
    // As GetInt and SetInt, for floats.
    virtual float GetFloat(const std::string& key, float def = 0.0f) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    // As GetInt and SetInt, for text of any length.
    virtual std::string GetString(const std::string& key, const std::string& def = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Whether `key` holds a value of any type.
    virtual bool HasKey(const std::string& key) = 0;
    // Removes `key` (nothing when it is missing), or every key.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable.
    virtual void Save() = 0;
};

// A store that lives in memory only (tests that need no disk).
std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();

}  // namespace Engine
