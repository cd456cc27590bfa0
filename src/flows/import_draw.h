// A chosen deck or mesh file turned into the model on the screen: the
// format decided from the extension and the first lines, the model reset,
// the reader, the face-numbering convention of the format and the main
// window's state after an import. The format is recognised before the reset,
// so that a file no reader takes leaves the model as it was.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

// NASTRAN ".nas" decks and ".msh" meshes; any_extension (the NASTRAN import
// item): any other extension is read as a NASTRAN deck too (".bdf", ".dat").
void Read_Nei_Draw(Session& s, const std::string& data, bool any_extension = false);
// ABAQUS/CalculiX ".inp", ".msh" meshes, ELF, VTK, I-DEAS universal,
// STAR-CD, STL, text inputs and OpenFOAM cases (a path ending "**").
void Read_aba_Draw(Session& s, const std::string& data);
// Marc ".dat" input.
void Read_Marc_Draw(Session& s, const std::string& data);

}  // namespace kv::app
