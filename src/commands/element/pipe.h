// Heat-absorbing pipes (吸熱管): rings of nodes around the ellipse of a pipe,
// placed from the boiler parameters or the line, and moved back onto it.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Handler of 吸熱管 for line i: the placing form, or the correction form when
// item 7 begins "shu". Returns i.
int set_pipe(Session& s, int i, int arg);
void set_pipe_shusei(Session& s, int i);

// Short and long radius of pipe kp (negative kp: with the wall allowance);
// 0 while no boiler data are loaded.
double define_tankei(const Session& s, int kp);
double define_choukei(const Session& s, int kp);

}  // namespace kv::commands
