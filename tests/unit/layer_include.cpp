// A file of one layer that includes one header, ATTRIBOX_HEADER, for the checks of the
// layers' directions (test_layers.cmake).
#include ATTRIBOX_HEADER
