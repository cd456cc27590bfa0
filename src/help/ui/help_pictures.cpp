/*
 * Fills the help window's labels with pictures from a folder, following one fixed table that pairs
 * a file name with a control name. The loader goes through the rows in order, settles which file
 * to read, and puts the image into the label with that object name, or into a new hidden one. The
 * name list comes from the same table, so it keeps the same order.
 */
#include "help/ui/help_pictures.h"

#include <QLabel>
#include <QPixmap>

namespace kv::ui {
namespace {

struct HelpPicture {
  const char* file;
  const char* control;
};

// The array is sized by kHelpPictureCount: a row added without raising the count does not compile,
// and a count raised without a row leaves null names that both functions would read.
const HelpPicture kHelpPictures[kHelpPictureCount] = {
    {"sansho_para_panel.jpg", "sansho_para_panel"},
    {"test_autoindent.jpg", "auto_indent"},
    {"test_start.gif", "Image_start"},
    {"test_image_3.gif", "Image3"},
    {"test_image_7.gif", "Image7"},
    {"test_image_8.gif", "Image8"},
    {"Elem_SEL.gif", "elem_sel_w"},
    {"mesh_kyoukai_setten_2023.gif", "mesh_kyoukai_setten"},
    {"Mesh_kyoukai_batu.gif", "mesh_kyoukai_batu"},
    {"setumei_1A.png", "Main_Top"},
    {"Image_hyoujikanren_1.png", "Image_hyoujikanren_1"},
    {"yomikomi_3.gif", "yomikomi_3"},
    {"en-90-180-360.gif", "Rcover_Kaku"},
    {"rcover.gif", "Rcover"},
    {"rcover_ira.gif", "Rcover_iRA"},
    {"rcover_h.gif", "Rcover_H"},
    {"rcover_rkaku.gif", "Rcover_Rkaku"},
    {"youso_3.gif", "Image_elem"},
    {"test_nodecopy.gif", "Image_nodecopy"},
    {"Elem_men_bangou_1.gif", "men_bangou_1"},
    {"Sort_cut_1.gif", "Image_shortcut"},
    {"test_nodefill.gif", "image_nodefill"},
    {"Image_dclick_e.png", "Image_dclick_e"},
    {"Image_click_e2.png", "Image_click_e2"},
    {"Image_click_e.gif", "Image_click_e"},
    {"set_solver_1.png", "solver_j"},
    {"scrpiw_2g_2023.gif", "scripw_1"},
    {"debug_2x.jpg", "Image_Debug_3"},
    {"setten_1.png", "Image_setten_1"},
    {"teikei_1.gif", "teikei_1"},
    {"jikkou_6.jpg", "teikei_2"},
    {"copy_paste.gif", "copy_paste"},
    {"test_image_touroku.gif", "Image_touroku"},
    {"double_click.gif", "double_click"},
    {"yomikomi.jpg", "yomikomi"},
    {"Image_NodeSEL_Image.gif", "Image_NodeSEL_Image"},
    {"Image_Debug_2.jpg", "Image_Debug_2"},
    {"debug_1_2023_gif.gif", "debag_1"},
};

}  // namespace

std::vector<std::string> help_picture_files() {
  std::vector<std::string> out;
  for (const HelpPicture& p : kHelpPictures) out.emplace_back(p.file);
  return out;
}

int load_help_pictures(const std::filesystem::path& folder, QWidget& help,
                       const std::function<void(int n)>& progress, bool english) {
  int loaded = 0, n = 0;
  for (const HelpPicture& p : kHelpPictures) {
    QPixmap picture;
    std::filesystem::path file = p.file;
    if (english) {
      // The "_e" goes before the extension: "setumei_1A.png" gives "setumei_1A_e.png".
      const std::filesystem::path twin = file.stem().string() + "_e" + file.extension().string();
      std::error_code ec;
      // With the error code passed in, a folder that cannot be read does not throw; the table's
      // own file name stays.
      if (std::filesystem::is_regular_file(folder / twin, ec)) file = twin;
    }
    const QString path = QString::fromStdString((folder / file).string());
    if (picture.load(path)) {
      const QString name = QString::fromLatin1(p.control);
      // The search covers all descendants of help, so labels inside its panels are found too.
      auto* label = help.findChild<QLabel*>(name);
      if (!label) {
        label = new QLabel(&help);
        label->setObjectName(name);
        label->hide();
      }
      label->setPixmap(picture);
      label->setProperty("file", QString::fromStdString(file.string()));
      ++loaded;
    }
    // Counts rows, not successes, so n reaches the table's size even when files are missing.
    if (progress) progress(++n);
  }
  return loaded;
}

}  // namespace kv::ui
