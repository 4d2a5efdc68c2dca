// A save file of any bytes: opened, written to and committed as the stage record does.
#include "engine/storage/AtomicFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/SaveReadWriter.h"

using Marrowby::Data::SaveFileError;
using Marrowby::Data::SaveReadWriter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = Fuzz::ScratchFolder() + "/save";
    SaveReadWriter::SetPersistentDataPath(folder);
    Fuzz::WriteFile(folder + "/" + SaveReadWriter::kSaveFolderName + "/Stage.json", data, size);
    try {
        bool exists = false;
        SaveReadWriter w = SaveReadWriter::Create("Stage", exists);
        bool flag = false;
        int count = 0;
        w.TryRead("g1", flag);
        w.TryRead("Cup", count);
        w.Write("g1", !flag).Write("Cup", count + 1);
        w.TryCommit();
        if (!w.movedAsidePath().empty()) Engine::RemoveFile(w.movedAsidePath());
    } catch (const SaveFileError&) {
        // A file that cannot be set aside is reported this way, never a crash.
    }
    return 0;
}
