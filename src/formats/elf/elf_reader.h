// The ELF magnetic field solver's files: the mesh (".meg") with its two node
// numberings MGR1 and MGR2, whose numbers may coincide and then get an
// offset for MGR2; the result file (".mag") with its mesh, element stress
// vectors averaged onto the nodes and node field vectors; the run log
// (".mao") with the run time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// The pre-pass: the offset that MGR2 node numbers receive (0 when the two
// numberings share no number). xyz_work 1 and 2 get the counts of distinct
// MGR1 and MGR2 numbers, 3 the mesh scale when the file has a scale line.
int Read_meg_file_sft(Session& s, const std::string& path, bool* has_scale = nullptr);
// Reads the mesh into the store; xyz_work 1..4 get the counts of MGR1 and
// MGR2 nodes stored, of MCO/MCM element lines and of other element lines.
// A number that does not read, or a cut file in batch mode, is the fault;
// a limit reached is a notice and what was read stands.
app::ReadFault Read_meg_file(Session& s, const std::string& path);
// Reads a result file and its run log and mesh file beside it.
void read_elf_mag(Session& s, const std::string& path);
// The run log: true when the calculation completed; sets the run time.
bool read_elf_mao(Session& s, const std::string& path);
// The summary of a result read: the mesh file's counts (xyz_work), the
// counts of this read (MGR1 nodes, MGR2 nodes, four-node elements, other
// elements), the coordinate factor and the number of book lines.
std::string elf_mag_summary(const Session& s, const std::array<long long, 4>& counts, double factor, long long books);
// The element value of a record word: the node count from its fourth
// character, negative for the MCO family (MGR2 nodes), 0 for no element.
int elf_elem_type(std::string_view word);

// The registry's entry of the mesh file (".meg").
inline app::ReadFault read_elf_entry(Session& s, const std::string& path, const app::ReadShow&) {
  return Read_meg_file(s, path);
}
inline constexpr app::FormatEntry kElfEntry{
    model::Format::Elf, app::WindowRead::Common,
    read_elf_entry, false, nullptr};

// The read of kind ELF: the ".mag" result over its ".meg" model.
bool read_elf_result(Session& s);
inline constexpr app::ResultEntry kElfResultEntry{model::ResultKind::Elf, read_elf_result};

}  // namespace kv::import
