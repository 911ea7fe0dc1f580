// The 17 system cursors that a theme replaces. A role is an index into this table.
#pragma once

#include "platform/Geometry.h"

#include <array>

struct TCursorRole {
    WORD SystemId;
    const char* Name;
    int LegacyHotspot; // What older versions stored, for both coordinates, in place of the theme's hotspot.
    bool Animated = false;
};

// clang-format off
constexpr std::array<TCursorRole, 17> CursorRoles{{
    {32512, "正常选择", 2},
    {32651, "帮助选择", 2},
    {32650, "后台运行", 20, true},
    {32514, "忙碌等待", 20, true},
    {32515, "精确选择", 20},
    {32513, "文本选择", 20},
    {32631, "手写", 2},
    {32648, "不可用", 20},
    {32645, "垂直调整", 20},
    {32644, "水平调整", 20},
    {32642, "对角调整Ⅰ", 20},
    {32643, "对角调整Ⅱ", 20},
    {32646, "移动", 20},
    {32516, "候选选择", 2},
    {32649, "链接选择", 2},
    {32671, "位置选择", 2},
    {32672, "人员选择", 2},
}};
// clang-format on

constexpr int RoleCount = CursorRoles.size();
template <class T>
using TPerRole = std::array<T, RoleCount>;

// A cursor's side at 100 %, in pixels, and the grid on which hotspots are given at any size.
constexpr int CursorGrid = 40;
