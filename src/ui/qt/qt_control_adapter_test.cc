/*
 * Walks every Kind value from 0 up to kTimer and checks that AdapterOf returns an adapter
 * reporting that same kind.
 */
#include "ui/qt/qt_control_adapter.h"

#include <gtest/gtest.h>

namespace ui::qt {
namespace {

TEST(ControlAdapterTest, EveryKindHasItsOwnAdapter) {
  for (int k = 0; k <= static_cast<int>(Kind::kTimer); ++k) {
    const auto kind = static_cast<Kind>(k);
    EXPECT_EQ(AdapterOf(kind).kind(), kind) << KindName(kind);
  }
}

}  // namespace
}  // namespace ui::qt
