// The whole model shown after a run lists its faces and paints once when the
// attribute colouring lists and paints them again right after: what a later
// draw or save reads is what the listing and painting twice left.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/set_array.h"
#include "common/view_panel_state.h"
#include "model/face_list.h"
#include "output/save.h"
#include "params/build.h"
#include "script/output_plan.h"
#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

namespace fs = std::filesystem;

// A session on a drive of its own with the element view drawing it; `once`
// false puts back the listing and painting before the colouring.
struct Rig {
  explicit Rig(bool once) {
    auto& k = s.model.caps;
    k.ne_capacity = 2500;
    k.node_num_max = 7500;
    k.data_capacity = 2500;
    k.face_limit = -10000;
    k.set_capacity = 5;
    k.out_group_capacity = 20;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
    connect_element_view(s, view);
    auto& redraws = s.part<params::WholeModelRedraw>().colouring_redraws;
    if (!once) {
      redraws = nullptr;
      return;
    }
    redraws = [this, own = redraws](Session& t) {
      const bool r = own(t);
      skipped += r;
      return r;
    };
  }
  int run(const std::string& script) {
    test::write_all(drive / "m.kva", script);
    return app::run_batch(s, {(drive / "m.kva").string(), (drive / "box.inp").string()}, drive.path(), out, err);
  }
  // What a later command reads of the faces, the view and the picture.
  std::string state() const {
    const model::ModelStore& m = s.model;
    std::ostringstream o;
    const int n = m.face_count + s.view_panel.look.axis_row_count;
    o << m.face_count << ' ' << m.face_total << ' ' << n << ' ' << s.sel.esel_count << ' ' << s.sel.sel_rec.shown_elems << ' '
      << s.view_panel.draw_mode << ' ' << m.elem_color[0] << ' ' << m.face_build_no << ' ' << s.view_panel.look.akarusa << ' '
      << m.resort_faces << " [" << s.status.status_bar1_panel0 << "]\n";
    for (int f = 1; f <= n; ++f) {
      for (int c : m.face_tab[static_cast<std::size_t>(f)]) o << c << ',';
      o << m.face_flag[static_cast<std::size_t>(f)][0] << m.face_flag[static_cast<std::size_t>(f)][1] << ' '
        << m.sort_index[static_cast<std::size_t>(f)] << ' ' << m.sort_key[static_cast<std::size_t>(f)] << '\n';
    }
    for (int i = 1; i <= m.node_count; ++i)
      for (int c = 4; c <= 6; ++c) o << m.node_xyz[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] << ' ';
    return o.str();
  }
  std::string files() const {
    std::string all;
    for (const char* name : {"box.inp", "box_temp.jpg", "box.jpg"})
      all += std::string(name) + ":" + (fs::exists(drive / name) ? test::read_all(drive / name) : "(none)") + "\n";
    return all;
  }

  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  ElementView view{s, 400, 300};
  std::ostringstream out, err;
  int skipped = 0;
};

// Two hexahedra on a 3 x 2 x 2 grid, written as a deck.
std::string box_script() {
  std::string t = "parameter_file,_param.txt\nsolver,calculix,box.inp\n";
  int n = 0;
  for (int z = 0; z <= 1; ++z)
    for (int y = 0; y <= 1; ++y)
      for (int x = 0; x <= 2; ++x)
        t += "node," + std::to_string(++n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
  return t + "elem,1,2,5,4,7,8,11,10\nelem,2,3,6,5,8,9,12,11\n"
             "output,\"*NODE\"\nnode_sel,n,n,1,12\noutput_node_card,1,n_num+\",\"+n_xyz\n"
             "output,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\nelem_sel,n,e,1,2\noutput_elem_card,1,e_num+\",\"+elemn\nend\n";
}

// The save's picture, a redraw as a rotation makes it, and a second save.
TEST(WholeModelPicture, OnePaintLeavesWhatTwoLeftForTheNextDrawAndSave) {
  Rig once(true), twice(false);
  ASSERT_EQ(once.run(box_script()), 0) << once.out.str() << once.err.str();
  ASSERT_EQ(twice.run(box_script()), 0) << twice.out.str() << twice.err.str();
  EXPECT_GT(once.skipped, 0);
  ASSERT_FALSE(once.view.BakBMP.isNull());
  EXPECT_EQ(once.state(), twice.state());
  EXPECT_TRUE(once.view.BakBMP == twice.view.BakBMP);
  EXPECT_EQ(once.files(), twice.files());
  EXPECT_NE(once.files().find("box_temp.jpg:\xFF\xD8"), std::string::npos) << once.files().substr(0, 300);
  for (Rig* r : {&once, &twice}) r->s.view_panel.hooks.byouga_x();
  EXPECT_EQ(once.state(), twice.state());
  EXPECT_TRUE(once.view.BakBMP == twice.view.BakBMP);
  for (Rig* r : {&once, &twice}) {
    r->s.output.out_name[1] = (r->drive / "box.inp").string();
    EXPECT_EQ(output::hozon_j(r->s), output::SaveResult::Saved);
  }
  EXPECT_EQ(once.state(), twice.state());
  EXPECT_TRUE(once.view.BakBMP == twice.view.BakBMP);
  EXPECT_EQ(once.files(), twice.files());
}

}  // namespace
}  // namespace kv::view
