// Coincident faces of the face list and the Fluent face table (face_zone):
// per face row its zone, its boundary id (2 interior, 3 wall, 4 inlet,
// 5 outlet, 7 symmetry) and the element on its other side.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// Whether the main window's script pre-processing item (P_Prem) is checked:
// then the pairing's status follows the latest process-list line. Installed
// by the program (s.part<PairingNoteHook>(); unset, no note).
struct PairingNoteHook {
  std::function<bool(Session&)> p_prem_checked;
};

// The items of the area/volume mode combo taiseki_panel: both at first; the
// pairing offers the volume only while the face panel shows.
struct AreaVolumeItems {
  std::vector<std::string> items{"面積", "体積"};
};

// True when the Fluent face output may be written: fluid output is on, the
// main edition runs and face_zone was sized for the face limit. With i >= 1 a
// refusal is reported on line i, and while a Fluent deck is being saved every
// element must be a hexahedron.
bool face_shori_x(Session& s, int i);

// Rebuilds the face list (men_make_mac mode 0) and pairs its coincident
// faces in column 0 of face_tab; with a Fluent deck, fluid output and the
// Fluent face numbering also fills face_zone. The nodes are projected again
// at the current view angles afterwards.
void men_ura_omo_taiou(Session& s);

// Zones and ids of the named boundary sets: face_F_Z_C (face F of each member
// of an element set) and face_n_Z_C (every face whose corners are all in a
// node set), later sets over earlier ones.
void set_BC_ID_FaceThread_ID(Session& s);

// face_zone for the face list as it stands (built in mode 0): walls of the
// element's |type|, the boundary sets, then interior faces of coincident
// pairs of one material. Row face_count + 1 gets the end mark 100, 100.
// The nodes are projected again at the current view angles afterwards.
void fluent_face_zones(Session& s);

}  // namespace kv::app
