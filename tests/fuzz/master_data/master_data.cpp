// A master-data table of any bytes, read as both the item-count and the item-guid table.
#include "fuzz/FuzzSupport.h"
#include "game/data/MasterDataConst.h"
#include "game/data/MasterDataReader.h"

using namespace Marrowby::Data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::World& world = Fuzz::ScratchWorld();
    const std::string root = Fuzz::ScratchFolder() + "/res/";
    Fuzz::WriteFile(root + MasterDataConst::GetMstTargetItemCountTablePath("S", false) + ".json",
                    data, size);
    Fuzz::WriteFile(root + MasterDataConst::GetMstTargetItemGuidTablePath("S", false) + ".json",
                    data, size);
    MasterDataReader::ReadTargetItemTotalCount("S");
    MasterDataReader::ReadTargetItemGuidTable("S");
    (void)world;
    return 0;
}
