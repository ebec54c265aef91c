#pragma once

// Hands Qt's accessibility events on to the assistive tools, with two corrections:
// a check box's mark reaches them once per real change, not once per step of the click
// sequence that sets it (the release flips the mark, and the program's handlers may set
// it again); and a list's change between single and multiple selection, which Qt's own
// bridge drops, is sent.
void InstallAccessibleEvents();
