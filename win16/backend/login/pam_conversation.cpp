// PAM hands a batch of messages to the conversation and frees the answers itself: each answer
// and the array holding them come from malloc. A module that asks something the dialog never
// asked the user (a visible prompt, a binary one) gets a conversation error, never the password.
#include "pam_conversation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace login {
namespace {

void free_answers(pam_response* answers, int count)
{
    for (int i = 0; i < count; ++i) {
        if (answers[i].resp != nullptr) {
            explicit_bzero(answers[i].resp, std::strlen(answers[i].resp));
            std::free(answers[i].resp);
        }
    }
    std::free(answers);
}

// Answers one message into reply; PAM_SUCCESS or the error that ends the conversation.
int answer(const pam_message& message, pam_response& reply, Conversation& conversation)
{
    switch (message.msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            reply.resp = conversation.password.malloc_copy();
            conversation.password_asked = true;
            return reply.resp != nullptr ? PAM_SUCCESS : PAM_BUF_ERR;
        case PAM_ERROR_MSG:
            conversation.last_error = message.msg != nullptr ? message.msg : "";
            return PAM_SUCCESS;
        case PAM_TEXT_INFO:
            return PAM_SUCCESS;
        default:
            conversation.other_question = true;
            return PAM_CONV_ERR;
    }
}

int converse(int count, const pam_message** messages, pam_response** answers, void* data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG || messages == nullptr) {
        return PAM_CONV_ERR;
    }
    auto* replies = static_cast<pam_response*>(std::calloc(count, sizeof(pam_response)));
    if (replies == nullptr) {
        return PAM_BUF_ERR;
    }
    auto& conversation = *static_cast<Conversation*>(data);
    int status = PAM_SUCCESS;
    for (int i = 0; i < count && status == PAM_SUCCESS; ++i) {
        status = answer(*messages[i], replies[i], conversation);
    }
    // A module may pass no place for the answers with messages that need none.
    const bool answered =
        std::any_of(replies, replies + count, [](const pam_response& reply) { return reply.resp; });
    if (status == PAM_SUCCESS && answers == nullptr && answered) {
        status = PAM_CONV_ERR;
    }
    if (status != PAM_SUCCESS || answers == nullptr) {
        free_answers(replies, count);
        return status;
    }
    *answers = replies;
    return PAM_SUCCESS;
}

}  // namespace

pam_conv conversation_for(Conversation& conversation)
{
    return pam_conv{&converse, &conversation};
}

}  // namespace login
