// The main window's menu commands that read a parameter file and build the
// model again from it: parameters only, parameters with their data-source
// file, the emergency read, and the parameter window's read with the restore
// list.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

void read_para_RN_NomiClick(Session& s);
void Read_Para_And_RVClick(Session& s);
void Read_para_4Click(Session& s);
void Read_para_KestoClick(Session& s);
// The model-generator edition's data-source reads: the File menu's plain
// read, and the one that first puts the main script back into slot 1.
void RhVetch1Click(Session& s);
void Read_Rhvetch_GUIClick(Session& s);
// Opening the parameter-read menu prepares the open dialog's filter only.
void Read_ParaClick(Session& s);

}  // namespace kv::app
