#pragma once
// A small sample library for one console family, written through Stelvar:
// a moving head with 16-bit pan and tilt, a colour wheel and a gobo wheel
// with steps; an LED fixture with red, green, blue and white; a dimmer.
#include <QString>
#include <QStringList>

namespace firstrun {

// Writes every sample device into the library folder; failures are listed in
// problems. Returns the number of devices written.
int WriteSampleLibrary(const QString& folder, bool orvalis, QStringList& problems);

} // namespace firstrun
