// SPDX-License-Identifier: GPL-2.0
// A serio port whose far end is a program: the bytes it writes to /dev/userio reach the port's
// driver as the keyboard's, and what the driver sends the keyboard is read back from the node.
// Each open of the node is one port, plugged until the node is closed.
#include <linux/miscdevice.h>
#include <linux/module.h>
#include <linux/poll.h>
#include <linux/serio.h>
#include <linux/slab.h>
#include <linux/spinlock.h>
#include <linux/uaccess.h>
#include <linux/wait.h>

// Read-only (0444) once the module is loaded; every port opened uses this type.
static unsigned int port_type = SERIO_8042;
module_param(port_type, uint, 0444);
MODULE_PARM_DESC(port_type, "serio port type (1: 8042, 6: 8042 with translation)");

// The ring keeps one slot empty to tell full from empty, so it holds at most 255 bytes.
#define TO_DEVICE_SIZE 256

// One per open of the node. head is the next slot to fill and tail the next byte to read; when
// they are equal the ring is empty.
struct user_port {
	struct serio *serio;
	spinlock_t lock; /* guards the ring below */
	wait_queue_head_t waitq;
	u8 to_device[TO_DEVICE_SIZE];
	unsigned int head;
	unsigned int tail;
};

// Called by the serio driver, possibly from interrupt context, hence the irqsave lock. After a
// full ring drops its oldest byte, this wakes blocked readers and pollers.
static int user_port_write(struct serio *serio, unsigned char byte)
{
	struct user_port *port = serio->port_data;
	unsigned long flags;

	spin_lock_irqsave(&port->lock, flags);
	port->to_device[port->head] = byte;
	port->head = (port->head + 1) % TO_DEVICE_SIZE;
	if (port->head == port->tail) /* full: the oldest byte goes, as on a wire */
		port->tail = (port->tail + 1) % TO_DEVICE_SIZE;
	spin_unlock_irqrestore(&port->lock, flags);
	wake_up_interruptible(&port->waitq);
	return 0;
}

// Reads head and tail under the lock for the wait condition and for poll.
static bool user_port_pending(struct user_port *port)
{
	unsigned long flags;
	bool pending;

	spin_lock_irqsave(&port->lock, flags);
	pending = port->head != port->tail;
	spin_unlock_irqrestore(&port->lock, flags);
	return pending;
}

static int user_port_open(struct inode *inode, struct file *file)
{
	// The serio is a separate allocation because serio_unregister_port frees it, while the port is
	// freed here on release.
	struct user_port *port = kzalloc(sizeof(*port), GFP_KERNEL);
	struct serio *serio = kzalloc(sizeof(*serio), GFP_KERNEL);

	if (!port || !serio) {
		kfree(port);
		kfree(serio);
		return -ENOMEM;
	}
	spin_lock_init(&port->lock);
	init_waitqueue_head(&port->waitq);
	serio->id.type = port_type;
	serio->write = user_port_write;
	serio->port_data = port;
	strscpy(serio->name, "Velmar user serio port", sizeof(serio->name));
	strscpy(serio->phys, "userio/serio0", sizeof(serio->phys));
	port->serio = serio;
	file->private_data = port;
	// The driver may write as soon as the port is registered, so the lock and wait queue are set
	// up before this call.
	serio_register_port(serio);
	return 0;
}

static int user_port_release(struct inode *inode, struct file *file)
{
	struct user_port *port = file->private_data;

	serio_unregister_port(port->serio); /* frees the serio */
	kfree(port);
	return 0;
}

static ssize_t user_port_read(struct file *file, char __user *buffer, size_t count,
			      loff_t *ppos)
{
	struct user_port *port = file->private_data;
	// Bytes are gathered into a local buffer because copy_to_user may sleep, which is not allowed
	// while the spinlock is held.
	u8 bytes[TO_DEVICE_SIZE];
	size_t taken = 0;
	int error;

	for (;;) {
		spin_lock_irq(&port->lock);
		// Takes at most the smaller of count and 256 bytes.
		while (taken < count && taken < TO_DEVICE_SIZE && port->tail != port->head) {
			bytes[taken++] = port->to_device[port->tail];
			port->tail = (port->tail + 1) % TO_DEVICE_SIZE;
		}
		spin_unlock_irq(&port->lock);
		// A zero count returns 0 without waiting.
		if (taken || !count)
			break;
		if (file->f_flags & O_NONBLOCK)
			return -EAGAIN;
		// A signal returns the error; after a wakeup the loop goes back to take the bytes.
		error = wait_event_interruptible(port->waitq, user_port_pending(port));
		if (error)
			return error;
	}
	if (copy_to_user(buffer, bytes, taken))
		return -EFAULT;
	return taken;
}

static ssize_t user_port_write_from_device(struct file *file, const char __user *buffer,
					   size_t count, loff_t *ppos)
{
	struct user_port *port = file->private_data;
	size_t i;
	u8 byte;

	for (i = 0; i < count; i++) {
		if (get_user(byte, buffer + i))
			return i ? i : -EFAULT;
		// Each byte reaches the driver as if the keyboard sent it, with no flags.
		serio_interrupt(port->serio, byte, 0);
	}
	return count;
}

static __poll_t user_port_poll(struct file *file, poll_table *wait)
{
	struct user_port *port = file->private_data;

	poll_wait(file, &port->waitq, wait);
	// The node is always writable because writes go straight to the driver. It is readable only
	// while the ring holds bytes.
	return (user_port_pending(port) ? EPOLLIN | EPOLLRDNORM : 0) | EPOLLOUT | EPOLLWRNORM;
}

static const struct file_operations user_port_fops = {
	.owner = THIS_MODULE,
	.open = user_port_open,
	.release = user_port_release,
	.read = user_port_read,
	.write = user_port_write_from_device,
	.poll = user_port_poll,
	.llseek = no_llseek,
};

static struct miscdevice user_port_device = {
	.minor = MISC_DYNAMIC_MINOR,
	.name = "userio",
	.fops = &user_port_fops,
};
module_misc_device(user_port_device);

MODULE_DESCRIPTION("Serio port played from user space, for the Velmar keyboard tests");
MODULE_LICENSE("GPL");
