// The checks that the server's chat answers must pass before anything of them is shown.

const KEPT_MESSAGES = 200;
const LONGEST_MESSAGE = 1000;

const isCount = (value) => Number.isSafeInteger(value) && value >= 0;
const isTextUpTo = (value, longest) => typeof value === 'string' && codePoints(value) <= longest;

/** The address of an attachment, or null unless its path stays below the share's root. */
function attachmentUrl(path) {
  if (typeof path !== 'string' || /^$|^\/|^[a-z][a-z\d+.-]*:|[\\?#\s\0-\x1f\x7f]/i.test(path)) return null;
  try {
    if (decodeURIComponent(path).split(/[\\/]/).some((name) => name === '.' || name === '..')) return null;
    const { href } = new URL(path, rootUrl);
    return href.startsWith(rootUrl.href) ? href : null;
  } catch {
    return null;
  }
}

const isAttachment = (file) =>
  typeof file?.name === 'string' && file.name !== '' && isCount(file.size) && file.size <= LARGEST_FILE &&
  attachmentUrl(file.path) !== null;

const isMessage = (message, lastId) =>
  isCount(message?.id) && message.id > 0 && message.id <= lastId &&
  isTextUpTo(message.name, LONGEST_NICKNAME) && isTextUpTo(message.text, LONGEST_MESSAGE) && typeof message.time === 'string' &&
  (message.type === 'file' ? isAttachment(message.attachment) : message.type === undefined || message.type === 'text');

function checkedAnswer(answer) {
  const wellFormed =
    typeof answer?.session === 'string' && /^[\da-f]{32}$/i.test(answer.session) && isCount(answer.lastId) &&
    Array.isArray(answer.messages) && answer.messages.length <= KEPT_MESSAGES &&
    answer.messages.every((message) => isMessage(message, answer.lastId));
  return wellFormed ? answer : null;
}

/** Both give {session, lastId, messages, …}, or null for anything but a well-formed success. */
const readListAnswer = ({ status, text }) => (status === 200 ? checkedAnswer(parseJson(text)) : null);

function readPostAnswer({ status, text }) {
  const answer = status === 201 && parseJson(text);
  return answer ? checkedAnswer({ ...answer, messages: [answer.message] }) : null;
}
