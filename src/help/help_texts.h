// The help content: the main-operation topics, the script rules, the PrePost
// and batch-making rules and the built-in English examples. Each routine
// writes the help text box and the pictures of s.part<HelpWindow>().
#pragma once

#include <string>
#include <vector>

#include "help/help_window.h"

namespace kv::help {

// Plugs the routines below into the help window's topic fields.
void install_topic_texts(TopicTexts& t);

void Panel_set_1(Session& s, const std::string& topic);
void panel_set_1p(Session& s, const std::string& topic);
void Panel_set_3(Session& s, const std::string& buf);
void Panel_set_5(Session& s, const std::string& topic);
void Panel_set_6(Session& s, const std::string& topic);
void reidai_2(Session& s, const std::string& name);
void reidai_3(Session& s, const std::string& name);

// Writes lines from index first on, one per text ("" empties a line).
void put_lines(TextBox& box, std::size_t first, const std::vector<std::string>& lines);

// The picture panel 3 pixels under the box, ending level with the lists.
void place_picture_panel(HelpWindow& h);

// Loads manual folder + name into the box when it exists, then the apostrophe pass.
void load_manual_file(Session& s, const std::string& name);

}  // namespace kv::help
