/*
 * Turns a table's JSON text into typed rows, all or nothing. The public readers get a path from
 * MasterDataConst and call ReadTable, whose Row type selects the matching ReadRow overload. A
 * fault in the table goes through Report and then yields an empty vector, so only the log tells a
 * bad table from one with no records.
 */
#include "game/data/MasterDataReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/World.h"
#include "engine/json/JsonLimit.h"
#include "engine/scene/Resources.h"
#include "game/data/MasterDataConst.h"

namespace Marrowby::Data {
namespace {

using Json = nlohmann::json;

void Report(const std::string& path, const std::string& problem) {
    if (Engine::World* world = Engine::World::Current())
        world->log().Error("MasterDataReader: " + path + ": " + problem +
                           "; the table reads as empty");
}

bool StringMember(const Json& record, const char* name, std::string& out) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// On failure the row may be half filled, which does not matter because ReadTable then discards all
// rows.
bool ReadRow(const Json& record, MstTargetItemCountData& row, std::string& problem) {
    if (!StringMember(record, "Name", row.Name)) {
        problem = "\"Name\" must be a string";
        return false;
    }
    auto count = record.find("Count");
    // The type test comes first, so 2.0 or "2" is refused before any conversion. An unsigned value
    // too big for a signed 64-bit integer, such as 9223372036854775808, converts to a negative
    // number and fails the lower bound; 2147483648 fails the upper one.
    if (count == record.end() || !count->is_number_integer() || count->get<std::int64_t>() < 0 ||
        count->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        problem = "\"Count\" must be a whole number from 0 up";
        return false;
    }
    row.Count = count->get<int>();
    return true;
}

bool ReadRow(const Json& record, MstTargetItemGuidData& row, std::string& problem) {
    if (!StringMember(record, "Name", row.Name)) {
        problem = "\"Name\" must be a string";
        return false;
    }
    if (!StringMember(record, "Guid", row.Guid)) {
        problem = "\"Guid\" must be a string";
        return false;
    }
    return true;
}

template <class Row>
std::vector<Row> ReadTable(const std::string& path) {
    Engine::World* world = Engine::World::Current();
    if (!world) return {};
    std::optional<std::string> text = world->resources().LoadText(path);
    if (!text) {
        Report(path, "the table is missing");
        return {};
    }
    Json table;
    try {
        // parse_error derives from Json::exception, so its handler has to stand first or the byte
        // position would be lost.
        table = Engine::ParseJsonLimited<Json>(*text);
    } catch (const Json::parse_error& e) {
        Report(path, "not valid JSON (at byte " + std::to_string(e.byte) + ")");
        return {};
    } catch (const Json::exception&) {
        Report(path, "not valid JSON");
        return {};
    } catch (const Engine::JsonTooDeep& e) {
        Report(path, e.what());
        return {};
    }
    // A table that is not an object gets end() here and the next test stops at is_object, so data
    // is dereferenced only when it was found. Members beside "Data" are ignored.
    auto data = table.is_object() ? table.find("Data") : table.end();
    if (!table.is_object() || data == table.end() || !data->is_array()) {
        Report(path, "expected an object with a \"Data\" array");
        return {};
    }
    std::vector<Row> rows(data->size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Reset for each record and used as it stands when the record is not an object; ReadRow
        // replaces it when a member is at fault.
        std::string problem = "not an object";
        if (!(*data)[i].is_object() || !ReadRow((*data)[i], rows[i], problem)) {
            Report(path, "record " + std::to_string(i) + ": " + problem);
            return {};
        }
    }
    return rows;
}

}  // namespace

std::vector<MstTargetItemCountData> MasterDataReader::ReadTargetItemCountTable(
    const std::string& stageName) {
    return ReadTable<MstTargetItemCountData>(
        MasterDataConst::GetMstTargetItemCountTablePath(stageName, false));
}

std::vector<MstTargetItemGuidData> MasterDataReader::ReadTargetItemGuidTable(
    const std::string& stageName) {
    return ReadTable<MstTargetItemGuidData>(
        MasterDataConst::GetMstTargetItemGuidTablePath(stageName, false));
}

int MasterDataReader::ReadTargetItemTotalCount(const std::string& stageName) {
    // Summed in 64 bits: two records of 2147483647 give 4294967294, which an int could not hold
    // and which the test below turns into a log line and 0.
    std::int64_t total = 0;
    for (const MstTargetItemCountData& d : ReadTargetItemCountTable(stageName)) total += d.Count;
    if (total > std::numeric_limits<int>::max()) {
        Report(MasterDataConst::GetMstTargetItemCountTablePath(stageName, false),
               "the counts add up beyond an int");
        return 0;
    }
    return static_cast<int>(total);
}

}  // namespace Marrowby::Data
