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
// folder is loaded where it is.
void import_data(int idd);

}  // namespace daskor
