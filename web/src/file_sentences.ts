// The core says where a file was saved or loaded from as the desktop says it: the file's name
// and the folder it lies in. The page's folders are only places in the core's own file
// system, which mean nothing to a pupil (the browser keeps the real file where the pupil
// chose), so the page says the name as the pupil picked it and no folder.

// "Gemt tegningen som hus.tb1 i /gem." The name ends in its ending, so the folder is what
// follows its last " i ".
const SAVED = /^((?:Gemt|Saved) .*) (?:i|in) (?:\/\S*)?\.$/s;
// "Hentet tegningen hus.tb1 fra /hent/3, 40 handlinger. ..." The count follows the folder.
const LOADED = /^((?:Hentet|Loaded) .*) (?:fra|from) (?:\/[^,]*)?(, [\d.,]+ (?:handling|handlinger|action|actions)\..*)$/s;

export function withoutFolder(text: string): string {
  return text.replace(SAVED, "$1.").replace(LOADED, "$1$2");
}
