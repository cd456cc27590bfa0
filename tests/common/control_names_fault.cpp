// A window's control list as the windows write theirs, compiled by ctest
// and never linked: as it stands it builds, and with a fault written in
// (KV_FAULT_...) the build must stop at the list's check.
#include <cstddef>
#include <iterator>

#include "common/handler_table.h"

namespace {

enum class Ctl : unsigned char { Edit1, Edit2, Panel3, BitBtn4 };

constexpr kv::app::Named<Ctl> kCtlNames[] = {
    {Ctl::Edit1, "Edit1"},
#if defined(KV_FAULT_SWAPPED_PAIR)
    {Ctl::Panel3, "Panel3"}, {Ctl::Edit2, "Edit2"},
#elif defined(KV_FAULT_NAME_TWICE)
    {Ctl::Edit2, "Edit1"}, {Ctl::Panel3, "Panel3"},
#else
    {Ctl::Edit2, "Edit2"}, {Ctl::Panel3, "Panel3"},
#endif
    {Ctl::BitBtn4, "BitBtn4"},
};
static_assert(std::size(kCtlNames) == static_cast<std::size_t>(Ctl::BitBtn4) + 1);
static_assert(kv::app::names_in_order(kCtlNames));

}  // namespace
