// daskor: IMPORT DATA of the Import Wizard.
#pragma once

namespace daskor {

// Asks for a file, files a copy of it into <das_direc>/<project>/<dataset>
// (the file's grandparent and parent folder names, blanks turned into "_";
// the copy named the same way) and loads it as the only file; ends the
// wizard. A path of three parts or fewer ends the wizard and does nothing
// else; a part "." or "..", more than 40 parts, a part over 255 characters,
// an unreadable file or a failed folder or copy: a message naming the path,
// nothing loaded, import_data_ind unchanged. A file already in its dataset
// folder, or one whose copy there holds the same bytes, is loaded where it
// is. The copy is complete or not made at all; a file of the same name and
// other bytes in the dataset is replaced only when the user answers yes (no:
// nothing copied or loaded); a link at the copy's name, or a project or
// dataset folder that leads out of das_direc, is refused.
void import_data(int idd);

}  // namespace daskor
