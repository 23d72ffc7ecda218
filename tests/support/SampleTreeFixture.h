#pragma once

class ManagedObjectContext;

namespace SampleTreeFixture {

// Reads the program's sample tree (without its media) into the context; false when the file is
// missing or does not import.
bool importSampleTree(ManagedObjectContext *context);

} // namespace SampleTreeFixture
