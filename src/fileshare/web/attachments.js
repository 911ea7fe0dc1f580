// Files sent through the chat: they land in the root folder and are announced in a message.

const SENT_ROW_MS = 4000;

async function deliverAttachment(transfer) {
  const response = await transfer.send(`?im=attachment&name=${encodeURIComponent(nickname)}`);
  const answer = readPostAnswer(response);
  if (answer?.messages[0].type === 'file') {
    transfer.finish('done', '已发送');
    setTimeout(() => transfer.row.remove(), SENT_ROW_MS);
    showOwnMessage(answer);
    folderPoller.runNow();
  } else if (response.status === 403) {
    transfer.finish('failed', '文件未发送，上传权限或链接已更新');
    await chatPoller.runNow();
  } else {
    transfer.finish('failed', uploadFailureText(response.status));
  }
}

const attachments = new TransferQueue(byId('chat-transfers'), deliverAttachment);
const attach = (files) => canAttach() && attachments.add(files);

acceptDrops(byId('chat'), canAttach, attach);
byId('chat-attach').addEventListener('click', () => byId('chat-picker').click());
byId('chat-picker').addEventListener('change', ({ target }) => attach(takePickedFiles(target)));

document.addEventListener('switches', () => {
  if (!switches.chat) attachments.cancel('共享者已关闭聊天，文件未发送');
  else if (!switches.upload) attachments.cancel('接收方已关闭上传，文件未发送；可在重新允许后重试');
});
addEventListener('pagehide', () => attachments.cancel('页面已离开，文件未确认发送；请检查后重试'));
