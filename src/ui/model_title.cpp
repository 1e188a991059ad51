#include "ui/model_title.h"

namespace ui {

const char* model_title(formats::ModelKind model) {
    // A screen shown before a model is chosen is the simple model's.
    return formats::model_facts(model == formats::ModelKind::none ? formats::ModelKind::simple
                                                                  : model)
        .title;
}

}  // namespace ui
