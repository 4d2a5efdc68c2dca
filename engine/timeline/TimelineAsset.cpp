/*
 * Builds a timeline from its "tracks" field: BindFields turns the type name of each entry into a
 * track through the registry and passes the clip entries to ReadClip, which makes the clip's asset
 * and asks the track whether it takes it. Errors go to FieldReader::Fail with their place, such as
 * "track 0 clip 1". The helpers use a value straight after checking it, so they count on Fail not
 * returning.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_ASSET(Engine::TimelineAsset, "TimelineAsset");

namespace Engine {

namespace {

double Seconds(FieldReader& r, const Json& clip, const char* key, const std::string& where) {
    auto it = clip.find(key);
    // The end test must come first, since the other two read through the iterator. Whole numbers
    // pass as well as fractions.
    if (it == clip.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        r.Fail(where + ": \"" + key + "\" must be a number of seconds");
    return it->get<double>();
}

std::string TypeOf(FieldReader& r, const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        r.Fail(where + ": expected an object with a \"type\"");
    return j["type"].get<std::string>();
}

TimelineClip ReadClip(FieldReader& r, const Json& j, const TrackAsset& track,
                      const std::string& where) {
    TimelineClip clip;
    clip.typeName = TypeOf(r, j, where);
    for (const auto& [key, value] : j.items())
        if (key != "type" && key != "start" && key != "duration")
            r.Fail(where + ": unknown key \"" + key + "\"");
    // The cast gives null for an asset that is no PlayableAsset, so a track type named as a clip
    // fails here.
    clip.asset =
        std::dynamic_pointer_cast<PlayableAsset>(ComponentRegistry::CreateAsset(clip.typeName));
    if (!clip.asset) r.Fail(where + ": \"" + clip.typeName + "\" is no clip type");
    if (!track.Accepts(*clip.asset))
        r.Fail(where + ": the track does not take clips of type \"" + clip.typeName + "\"");
    clip.start = Seconds(r, j, "start", where);
    clip.duration = Seconds(r, j, "duration", where);
    if (clip.start < 0 || clip.duration <= 0)
        r.Fail(where + ": a clip starts at 0 or later and lasts more than 0 seconds");
    return clip;
}

}  // namespace

// Clips may overlap and stand in any order, so the latest end counts and not the last entry: clips
// at 0 for 6 seconds and at 2 for 3 seconds give 6.
double TimelineAsset::duration() const {
    double end = 0;
    for (const auto& track : tracks)
        for (const TimelineClip& clip : track->clips)
            end = std::max(end, clip.start + clip.duration);
    return end;
}

void TimelineAsset::BindFields(FieldReader& r) {
    Json data;
    r("tracks", data);
    if (data.is_null()) return;
    if (!data.is_array()) r.Fail("expected an array of tracks");
    for (size_t t = 0; t < data.size(); ++t) {
        const std::string where = "track " + std::to_string(t);
        const std::string type = TypeOf(r, data[t], where);
        auto track = std::dynamic_pointer_cast<TrackAsset>(ComponentRegistry::CreateAsset(type));
        if (!track) r.Fail(where + ": \"" + type + "\" is no track type");
        for (const auto& [key, value] : data[t].items())
            if (key != "type" && key != "clips") r.Fail(where + ": unknown key \"" + key + "\"");
        auto clips = data[t].find("clips");
        if (clips != data[t].end()) {
            if (!clips->is_array()) r.Fail(where + ": \"clips\" must be an array");
            for (size_t c = 0; c < clips->size(); ++c)
                track->clips.push_back(
                    ReadClip(r, (*clips)[c], *track, where + " clip " + std::to_string(c)));
        }
        tracks.push_back(std::move(track));
    }
}

}  // namespace Engine
