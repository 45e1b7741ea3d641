// KeyTableTest.cpp: key events as Qt delivers them under several keyboard layouts, and
// the virtual-key code the game receives (the layout cases every key table runs).
#include "platform/backend/qt/KeyTable.h"
#include "tests/platform/KeyLayoutCases.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>

// Found by GoogleTest beside the case's type: a case prints as its name.
void PrintTo(const LayoutKeyCase& key, std::ostream* os) {
    *os << key.name;
}

namespace {

class KeyTranslation : public testing::TestWithParam<LayoutKeyCase> {};

TEST_P(KeyTranslation, GivesTheGamesCode) {
    const LayoutKeyCase& key = GetParam();
    EXPECT_EQ(VirtualKeyFromQtKey(key.qtKey, key.scanCode, key.keySymbol), key.vk);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyTranslation, testing::ValuesIn(kLayoutKeyCases),
                         [](const testing::TestParamInfo<LayoutKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KeyTranslation, NoEventGivesNoCode) {
    EXPECT_EQ(VirtualKeyFromQtKey(0, 0, 0), 0u);
}

// The values the layout cases use for Qt's keys outside ASCII are Qt's own.
static_assert(kQtKeyLeft == Qt::Key_Left && kQtKeyRight == Qt::Key_Right &&
              kQtKeyAdiaeresis == Qt::Key_Adiaeresis);

} // namespace
