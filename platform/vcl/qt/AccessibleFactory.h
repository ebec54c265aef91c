#pragma once

// Gives the layer's check boxes, labels and lists the views that assistive tools get of
// them (CheckBoxAccessible, LabelAccessible, ListBoxAccessible). Each widget calls it when
// it is made; only the first call does anything.
void InstallAccessibleFactory();
