#include "ui/model_title.h"

namespace ui {

const char* model_title(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::who:
            return " *** WHO Model *** ";
        case formats::ModelKind::cdc:
            return " *** CDC Model *** ";
        default:
            return " *** Simple Model *** ";
    }
}

}  // namespace ui
