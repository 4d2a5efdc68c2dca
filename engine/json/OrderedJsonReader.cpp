#include "engine/json/OrderedJsonReader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonLimit.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Events of the library's reader, turned into a tree bottom-up: the values and keys of every
// open array and object wait on two stacks until it closes.
class Builder {
  public:
    explicit Builder(int maxDepth) : maxDepth_(static_cast<size_t>(std::max(maxDepth, 0))) {}
    Json Take() { return std::move(root_); }

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)); }
    // The reader's buffers are cleared before their next use, so their text can be moved out.
    bool string(std::string& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool key(std::string& value) {
        keys_.push_back(std::move(value));
        return true;
    }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) { return Open(); }

    bool end_object() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(values_.size() - frame.values);
        for (size_t i = frame.values, k = frame.keys; i < values_.size(); ++i, ++k) {
            // A repeated key keeps its first place and takes the last value, as the library's
            // own reader leaves it.
            auto same = members.begin();
            while (same != members.end() && same->first != keys_[k]) ++same;
            if (same != members.end())
                same->second = std::move(values_[i]);
            else
                members.emplace_back(std::move(keys_[k]), std::move(values_[i]));
        }
        Close(frame);
        return Put(std::move(object));
    }

    bool end_array() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        Json array(Json::value_t::array);
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(values_.size() - frame.values);
        for (size_t i = frame.values; i < values_.size(); ++i)
            elements.push_back(std::move(values_[i]));
        Close(frame);
        return Put(std::move(array));
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

  private:
    struct Frame {
        size_t values, keys;  // where the open container's own entries start on the stacks
    };

    bool Put(Json value) {
        if (frames_.empty())
            root_ = std::move(value);
        else
            values_.push_back(std::move(value));
        return true;
    }
    bool Open() {
        if (maxDepth_ > 0 && frames_.size() >= maxDepth_) throw JsonTooDeep();
        frames_.push_back({values_.size(), keys_.size()});
        return true;
    }
    void Close(const Frame& frame) {
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(frame.values), values_.end());
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(frame.keys), keys_.end());
    }

    size_t maxDepth_;
    std::vector<Frame> frames_;
    std::vector<Json> values_;
    std::vector<std::string> keys_;
    Json root_;
};

}  // namespace

Json ReadOrderedJson(std::string_view text, int maxDepth) {
    Builder builder(maxDepth);
    Json::sax_parse(text, &builder);
    return builder.Take();
}

}  // namespace Engine
