// hubbar's module-wide state: the one bar, while it exists.
#pragma once

class CContrCenBar;

// The bar; null when there is none.
CContrCenBar* contrCenBar();

// Makes the bar in the host's main frame, then the two reactors.
void createContrCenBar();
// Deletes the reactors, then destroys and deletes the bar.
void destroyContrCenBar();
