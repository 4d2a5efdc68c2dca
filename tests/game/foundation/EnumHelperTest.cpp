/*
 * Checks the enumeration helper on enums that list their members through EnumMembers and on enums
 * whose members it has to find by probing values, then checks the list shuffle. The cases centre
 * on gaps between values, empty enums and numbers that would wrap in a narrow underlying type.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/EnumHelper.h"
#include "game/foundation/IListExtensions.h"

// 3 and 4 are missing, which separates walking by value from counting members. The lists below
// must be specialised in a namespace enclosing the template's, so these enums stay outside the
// unnamed one.
enum class Gappy { A = 0, B = 1, C = 2, F = 5 };
template <>
struct VantorLib::Helper::EnumMembers<Gappy> {
    static constexpr std::array values{Gappy::A, Gappy::B, Gappy::C, Gappy::F};
};
enum class Hollow {};
template <>
struct VantorLib::Helper::EnumMembers<Hollow> {
    static constexpr std::array<Hollow, 0> values{};
};

// Found by probing: a probe past what the underlying type holds must not wrap onto a member.
enum class SignedByte : signed char { M = -3, Z = 0 };
// -56 converted to unsigned char is 200, so an unchecked cast would take it for B.
enum class UnsignedByte : unsigned char { A = 0, B = 200 };
enum class Wide : long long { Low = -128, High = 255 };

namespace {
using VantorLib::Helper::EnumHelper;

TEST(EnumHelper, ListStopsAtTheFirstGap) {
    EXPECT_EQ(EnumHelper::GetList<Gappy>(), (std::vector<Gappy>{Gappy::A, Gappy::B, Gappy::C}));
    // The argument is the value to start from, not a count. Starting at 3, itself a gap, gives
    // nothing.
    EXPECT_EQ(EnumHelper::GetList<Gappy>(5), (std::vector<Gappy>{Gappy::F}));
    EXPECT_TRUE(EnumHelper::GetList<Gappy>(3).empty());
}

TEST(EnumHelper, CastExistAndLength) {
    // Cast does not check membership: 4 names no member and still comes through.
    EXPECT_EQ(EnumHelper::Cast<Gappy>(4), static_cast<Gappy>(4));
    EXPECT_TRUE(EnumHelper::Exist<Gappy>(5));
    EXPECT_FALSE(EnumHelper::Exist<Gappy>(4));
    // Counts members, so the answer is 4 and not the highest value plus one.
    EXPECT_EQ(EnumHelper::GetLength<Gappy>(), 4);
}

TEST(EnumHelper, RandomReachesEveryValueAndSkipsTheLeadingOnesWithAStart) {
    std::set<Gappy> seen, seenFrom2;
    for (int i = 0; i < 400; ++i) {
        seen.insert(*EnumHelper::Random<Gappy>());
        // Here the argument is how many members to skip, unlike GetList's. Skipping 2 leaves C and
        // F; skipping all 4 leaves no value to return.
        seenFrom2.insert(*EnumHelper::Random<Gappy>(2));
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seenFrom2, (std::set<Gappy>{Gappy::C, Gappy::F}));
    EXPECT_FALSE(EnumHelper::Random<Gappy>(4).has_value());
    EXPECT_FALSE(EnumHelper::Random<Hollow>().has_value());
}

// The game's own enumerations list no members; the helper finds them.
TEST(EnumHelper, ServesTheGamesEnumerationsWithoutAListOfTheirMembers) {
    using Audio = SoundManager::AudioType;
    using State = GameManager::GameState;
    EXPECT_EQ(EnumHelper::GetLength<Audio>(), 6);
    EXPECT_EQ(EnumHelper::GetList<Audio>(),
              (std::vector<Audio>{Audio::PickUp, Audio::Clear, Audio::Click, Audio::Miss,
                                  Audio::Matched, Audio::Cancel}));
    EXPECT_EQ(EnumHelper::GetList<State>(3),
              (std::vector<State>{State::StageList, State::Matched}));
    EXPECT_TRUE(EnumHelper::Exist<State>(4));
    EXPECT_FALSE(EnumHelper::Exist<State>(5));
    EXPECT_FALSE(EnumHelper::Exist<Audio>(-1));
    std::set<Audio> seen;
    // Skips the first four of six members. With two left, 400 draws make missing either one
    // practically impossible.
    for (int i = 0; i < 400; ++i) seen.insert(*EnumHelper::Random<Audio>(4));
    EXPECT_EQ(seen, (std::set<Audio>{Audio::Matched, Audio::Cancel}));
}

TEST(EnumHelper, EachMemberIsCountedOnceWhateverTheUnderlyingType) {
    EXPECT_EQ(EnumHelper::GetLength<SignedByte>(), 2);
    // Starts at M, finds nothing at -2 and stops, so Z is not reached.
    EXPECT_EQ(EnumHelper::GetList<SignedByte>(-3), std::vector<SignedByte>{SignedByte::M});
    // 253 would wrap to -3, which is M, in a signed char.
    EXPECT_FALSE(EnumHelper::Exist<SignedByte>(253));
    EXPECT_EQ(EnumHelper::GetLength<UnsignedByte>(), 2);
    EXPECT_FALSE(EnumHelper::Exist<UnsignedByte>(-56));
    EXPECT_TRUE(EnumHelper::Exist<UnsignedByte>(200));
    EXPECT_EQ(EnumHelper::GetLength<Wide>(), 2);
    std::set<SignedByte> seen;
    for (int i = 0; i < 200; ++i) seen.insert(*EnumHelper::Random<SignedByte>());
    EXPECT_EQ(seen, (std::set<SignedByte>{SignedByte::M, SignedByte::Z}));
}

TEST(IListExtensions, ShuffleKeepsTheItemsAndLeavesTinyListsAlone) {
    std::vector<int> empty, one{7}, many{1, 2, 3, 4, 5, 6, 7, 8};
    IListExtensions::Shuffle(empty);
    IListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    bool moved = false;
    // A fair shuffle can return the original order, so up to 20 rounds are allowed before the test
    // says nothing moved.
    for (int round = 0; round < 20 && !moved; ++round) {
        std::vector<int> v = many;
        IListExtensions::Shuffle(v);
        EXPECT_EQ(std::multiset<int>(v.begin(), v.end()),
                  std::multiset<int>(many.begin(), many.end()));
        moved = v != many;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
