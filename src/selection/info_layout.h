// The information window's places, captions and button looks as data: the
// designed places computed from the client size, the element list's top and
// which copy panes are shown; the boundary drag between the two lists; the
// looks of the toggles, headers and export buttons. The window only applies them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::selection {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const Rect&) const = default;
};

// The window's own layout state (s.part<>()).
struct InfoLayout {
  int elem_top = 240;  // the element list's top
  int my_cent = 0;     // drag anchor; a drag runs while it is 70 or more
};

inline constexpr int kInfoClientWidth = 900, kInfoClientHeight = 460;
// The lists start right of the strip; the panes keep their place.
inline constexpr int kInfoListLeft = 92, kInfoPaneLeft = 64 + 450;

// What the places depend on.
struct InfoView {
  int client_width = kInfoClientWidth, client_height = kInfoClientHeight;
  int elem_top = 240;
  bool node_pane = false, elem_pane = false;
  int graphr_offset = 3;  // pcopy_graphr below Panel10
  int teisi_at = 0;       // 1 by the node pane, 2 by the element pane
  bool prompt_elem = false;
  // The widths the result column's toggle and the result item box need for
  // their texts; their designed widths when these are narrower.
  int pk_need = 0, item_need = 0;
};

// Places of the window's direct children by object name.
struct InfoGeometry {
  std::vector<std::pair<std::string, Rect>> places;
  // The place of a control; an empty rectangle when it has none.
  Rect at(std::string_view name) const;
};

// The client size kept within 500..1200 wide and 390 or more high.
std::array<int, 2> resize_client(int width, int height);
// The element list's top under a drag to pointer y: y + 1, kept 70 px from
// the client's top and bottom.
int drag_elem_top(int y, int client_height);
InfoGeometry info_geometry(const InfoView& v);
// The view from the session's state for a client of the given size.
InfoView info_view(Session& s, int client_width, int client_height);

// Boundary drag: a press at x not left of the node list anchors at y; a move
// while anchored at 70 or more moves the element list (true when it did).
void info_mouse_down(InfoLayout& l, int x, int y);
bool info_mouse_move(InfoLayout& l, int y, int client_height);
void info_mouse_up(InfoLayout& l);

// Captions at creation (CP932) by object name, English or Japanese.
std::vector<std::pair<std::string, std::string>> info_captions(bool eng);

// A button's look: background and text colours (r + 256 g + 65536 b) and
// whether it stands lowered.
struct ButtonLook {
  int back = 0, text = 0;
  bool lowered = false;
  bool operator==(const ButtonLook&) const = default;
};
// The look of a toggle, header, export or status control by object name,
// from the session's state; back -1 for names without one.
ButtonLook info_look(Session& s, std::string_view name);
// Names info_look knows.
const std::vector<std::string>& info_look_names();

}  // namespace kv::selection
