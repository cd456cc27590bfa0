// The quarter cut of a full model read from the sibling suite's universal
// files: elements whose corners lie in x <= 0, y <= 0 go, nodes no kept
// element uses go, and the kept nodes take their result rows with them.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// Whether one of the information window's texts chooses the centroid test.
bool quarter_marker(const Session& s);

// With the marker the centroid test cuts the quarter (at least 20 nodes
// strictly inside it); without it the material bounding-box trimming runs.
void Delete_Quarter(Session& s);

}  // namespace kv::results
