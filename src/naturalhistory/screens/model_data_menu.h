#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// One item of a model data menu and the screens it runs.
struct ModelDataAction {
    std::string text;
    std::function<void(ModelScreenContext&)> run;  // empty for the quit item
};

/// The items of the model's menu in order, its quit item last.
const std::vector<ModelDataAction>& model_data_actions(formats::ModelKind model);

/// "*** WHO Model Data Menu ***" and the like.
std::string model_data_menu_title(formats::ModelKind model);

/// Shows the model's menu with the item `code` highlighted and returns the item chosen;
/// Esc chooses the quit item.
int model_data_menu(ModelScreenContext& c, int code);

}  // namespace naturalhistory
