// The run history switch's host test and the sibling solver's listing choice.
// Every run already writes its console to the work folder's "Rireki_" + k +
// ".txt"; the switch decides whether the sibling suite's history is copied
// beside its data.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

// True when the history's host (/bin/sh) can be started; the probe of
// RunHistory when set.
bool rireki_host(const Session& s);

// The same, greying and disabling Rireki_group when the host is missing.
bool rireki_enable(Session& s);

}  // namespace kv::solver
